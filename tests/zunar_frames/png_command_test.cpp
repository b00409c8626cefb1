// The png command end to end in this process: frame files in, PNG files
// out, decoded back by libpng and compared pixel for pixel with the
// conversion the window shows.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>

#include "frame/convert_frame.h"
#include "support/temp_folder.h"
#include "zunar_frames/commands.h"

namespace zunar::frames {
namespace {

using zunar::testing::PatternFrame;
using zunar::testing::TempFolder;

// Three bytes per pixel, row after row; rgb stays empty when reading fails.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Uses libpng's simplified API. If the header cannot be read, the result is all zero; if the
// pixels cannot be read, the sizes stay and rgb is cleared.
Decoded DecodePng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded decoded;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return decoded;
    // The format is set before PNG_IMAGE_SIZE, because the buffer size depends on the number of
    // channels, and libpng converts any stored format to 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows packed one after another, which At assumes.
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) decoded.rgb.clear();
    return decoded;
}

// WriteBytes takes a vector, so the frame's bytes are copied into one.
void WriteFrame(const std::string& name, const FrameData& frame) {
    testing::WriteBytes(name, std::vector<unsigned char>(frame.begin(), frame.end()));
}

// Turns ASCII words into NameText and runs the tool with a fresh console; the result is the tool's
// exit code.
int RunWords(const std::vector<std::string>& words) {
    std::vector<NameText> names;
    for (const std::string& word : words) names.push_back(AsciiName(word));
    Console console;
    return RunTool(names, console);
}

Colour ShownColour(const PixelImage& image, int x, int y) {
    const PixelQuad& quad = image[PixelIndex(x, y)];
    return Colour{quad.red, quad.green, quad.blue};
}

Colour At(const Decoded& picture, int x, int y) {
    // Pixel (x, y) starts at byte (y * width + x) * 3, for example byte 3 for (1, 0).
    const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
    return Colour{p[0], p[1], p[2]};
}

constexpr Colour Magenta{255, 0, 255};

// At scale 3 each frame pixel becomes a 3 by 3 block: output (7, 4) must equal frame pixel (2, 1).
TEST(PngCommand, EveryPixelIsTheWindowsColourScaledByWholeBlocks) {
    TempFolder folder;
    FrameData frame = PatternFrame(3);
    frame[TrailerCentreX] = 17;  // the bottom-right pixel borrows its blue difference from here
    WriteFrame("zunar8.bin", frame);
    PixelImage shown{};
    ConvertFrame(frame, shown);

    // Exit code 0 means every file was written.
    ASSERT_EQ(RunWords({"png", "zunar8.bin", "--scale", "3"}), 0);
    const Decoded picture = DecodePng("zunar8.png");
    // 96 by 72 frame pixels times 3.
    ASSERT_EQ(picture.width, 288);
    ASSERT_EQ(picture.height, 216);
    ASSERT_FALSE(picture.rgb.empty());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            ASSERT_EQ(At(picture, x, y), ShownColour(shown, x / 3, y / 3)) << x << "," << y;
        }
    }
}

TEST(PngCommand, StoredCircleIsAOnePixelMagentaOutline) {
    TempFolder folder;
    FrameData frame = PatternFrame(5);
    frame[TrailerCentreX] = 40;
    frame[TrailerCentreY] = 30;
    frame[TrailerRadius] = 12;
    WriteFrame("zunar7.bin", frame);
    PixelImage shown{};
    ConvertFrame(frame, shown);

    // The folder "pictures" is not created first, so the command must make it.
    ASSERT_EQ(RunWords({"png", "zunar7.bin", "--circle", "--scale", "2", "-o", "pictures"}), 0);
    const Decoded picture = DecodePng("pictures/zunar7.png");
    ASSERT_EQ(picture.width, 192);
    ASSERT_EQ(picture.height, 144);
    // The ring goes round the middle of the centre pixel's block: (81, 61), radius 24.
    for (const auto& [x, y] : {std::pair{105, 61}, {57, 61}, {81, 85}, {81, 37}}) {
        EXPECT_EQ(At(picture, x, y), Magenta) << x << "," << y;
    }
    int ring = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The distance from the ideal ring. A magenta pixel within one pixel of it counts as
            // ring; every other pixel must be the frame's colour, so magenta anywhere else fails.
            const double off = std::abs(std::hypot(x - 81, y - 61) - 24);
            if (At(picture, x, y) == Magenta && off < 1.0) {
                ++ring;
                continue;
            }
            ASSERT_EQ(At(picture, x, y), ShownColour(shown, x / 2, y / 2)) << x << "," << y;
        }
    }
    // One pixel wide: about the circumference, 2 pi 24.
    EXPECT_GT(ring, 130);
    EXPECT_LT(ring, 180);
}

TEST(PngCommand, EveryMissingFolderOfTheOutputIsMade) {
    TempFolder folder;
    WriteFrame("ZUNAR3.BIN", PatternFrame(3));
    // Only "out" exists; "a" and "b" below it must be made by the command.
    std::filesystem::create_directory("out");

    ASSERT_EQ(RunWords({"png", "ZUNAR3.BIN", "-o", "out/a/b/"}), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file("out/a/b/ZUNAR3.png"));  // .bin in either case gives way to .png
}

TEST(PngCommand, AnUnreadableFileIsReportedAndTheRunGoesOn) {
    TempFolder folder;
    WriteFrame("zunar1.bin", PatternFrame(1));
    std::filesystem::create_directory("zunar2.bin");  // a folder: no one can read it as a file, not even root
    WriteFrame("zunar3.bin", PatternFrame(3));

    // Exit code 1 reports the failed file, yet the files before and after it are still converted.
    EXPECT_EQ(RunWords({"png", "zunar1.bin", "zunar2.bin", "zunar3.bin"}), 1);
    EXPECT_TRUE(std::filesystem::exists("zunar1.png"));
    EXPECT_FALSE(std::filesystem::exists("zunar2.png"));
    EXPECT_TRUE(std::filesystem::exists("zunar3.png"));
}

TEST(PngCommand, AFailedWriteLeavesNoFileBehind) {
    TempFolder folder;
    WriteFrame("zunar1.bin", PatternFrame(1));
    // Makes "out" and a folder named like the output picture.
    std::filesystem::create_directories("out/zunar1.png");  // where the picture should go stands a folder

    EXPECT_EQ(RunWords({"png", "zunar1.bin", "-o", "out"}), 1);
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator("out")) left.push_back(entry.path().filename());
    // Only the folder stays: no partial or temporary file is left in "out".
    EXPECT_EQ(left, std::vector<std::filesystem::path>{"zunar1.png"});
    EXPECT_TRUE(std::filesystem::is_directory("out/zunar1.png"));
}

}  // namespace
}  // namespace zunar::frames
