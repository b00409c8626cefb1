// Whole pictures into and out of the picture's persistent image: what is
// written reads back exactly, a write wipes what was drawn, and a write the
// system cannot take leaves the image as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "window/form_fixture.h"

namespace zunar {
namespace {

// Every pixel told apart from the others, the fourth byte left 0.
std::vector<PixelQuad> NamedPixels(unsigned seed) {
    // Entries past PicturePixels stay value-initialised zeros.
    std::vector<PixelQuad> pixels(PixelImageEntries);
    for (std::size_t i = 0; i < PicturePixels; ++i) {
        // The first byte is i + seed and the second is i >> 8, which together single out each i
        // below 65536. For example, i = 300 with seed 3 gives 47, 1 and 55.
        pixels[i] = PixelQuad{static_cast<std::uint8_t>(i + seed), static_cast<std::uint8_t>(i >> 8),
                              static_cast<std::uint8_t>(i * 7 + seed), 0};
    }
    return pixels;
}

// Compares only the first PicturePixels entries, so a spare entry after them does not count. An
// array shorter than that never matches.
bool SamePicture(const std::vector<PixelQuad>& a, const std::vector<PixelQuad>& b) {
    return a.size() >= PicturePixels && b.size() >= PicturePixels &&
           std::memcmp(a.data(), b.data(), PicturePixels * sizeof(PixelQuad)) == 0;
}

using PictureTransfer = testing::FormTest;

TEST_F(PictureTransfer, WhatIsWrittenReadsBackExactlyWithOneSpareEntry) {
    const std::vector<PixelQuad> written = NamedPixels(3);
    ASSERT_EQ(SetBitmapPixels(form_.Picture().Surface(), written), 0);
    // The read array starts empty, smaller than the result, or far larger and filled with 9s. Each
    // time it comes back resized to 6913 entries.
    for (const std::size_t before : {std::size_t{0}, std::size_t{3}, std::size_t{10000}}) {
        std::vector<PixelQuad> read(before, PixelQuad{9, 9, 9, 9});
        ASSERT_EQ(GetBitmapPixels(form_.Picture().Surface(), read), 6912);
        ASSERT_EQ(read.size(), 6913u) << "from " << before << " entries";
        EXPECT_TRUE(SamePicture(read, written));
        // The 9s that filled the array beforehand must not survive in the last entry.
        const PixelQuad spare = read.back();
        EXPECT_EQ(spare.blue | spare.green | spare.red | spare.reserved, 0) << "the spare entry is zero";
    }
}

TEST_F(PictureTransfer, AWriteWipesWhatWasDrawn) {
    const std::vector<PixelQuad> written = NamedPixels(5);
    // This write's result is not checked here; the identical write further down is asserted.
    SetBitmapPixels(form_.Picture().Surface(), written);
    form_.Picture().DrawCircle(48, 36, 20);
    form_.Picture().DrawSuggestion(30, 30, 10);
    EXPECT_FALSE(SamePicture(PictureImage(), written)) << "the circles are on the image";
    ASSERT_EQ(SetBitmapPixels(form_.Picture().Surface(), written), 0);
    EXPECT_TRUE(SamePicture(PictureImage(), written));
}

TEST_F(PictureTransfer, AnArrayTooShortIsRefusedAndTheImageStaysAsItWas) {
    const std::vector<PixelQuad> first = NamedPixels(7);
    SetBitmapPixels(form_.Picture().Surface(), first);
    const std::vector<PixelQuad> other = NamedPixels(8);
    // One pixel short is refused with -1 before anything changes, so the first picture stays
    // whole.
    EXPECT_EQ(SetBitmapPixels(form_.Picture().Surface(), std::span(other).first(PicturePixels - 1)), -1);
    EXPECT_TRUE(SamePicture(PictureImage(), first));
    // A write needs no spare entry: PicturePixels entries are accepted.
    EXPECT_EQ(SetBitmapPixels(form_.Picture().Surface(), std::span(other).first(PicturePixels)), 0)
        << "exactly the picture's pixels are enough";
    EXPECT_TRUE(SamePicture(PictureImage(), other));
}

}  // namespace
}  // namespace zunar
