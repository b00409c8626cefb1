/*
 * Checks that FrameWithoutOutput steps forward or back from a frame's number text to the nearest
 * listed frame that has no output, and gives nothing past either end of the series or when the
 * folder cannot be listed.
 */
#include "session/frames_without_output.h"

#include <gtest/gtest.h>

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "memory_store.h"

namespace zunar {
namespace {

const std::wstring Folder = L"C:\\series";

TEST(FramesWithoutOutputTest, StepsToTheNearestFrameWithoutAnOutputEitherWay) {
    testing::MemoryStore store;
    // MemoryStore's listing leaves out a name with a leading zero when the same name without it is
    // also present, so only five number texts are listed.
    for (const wchar_t* name : {L"zunar1.bin", L"zunar2.bin", L"zunar3.bin", L"zunar10.bin", L"zunar11.bin",
                                L"zunar02.bin", L"zunar03.bin", L"zunar011.bin"}) {
        store.Put(JoinPath(Folder, std::wstring(name)), FrameData{});
    }
    // Frames 1, 2, 3, 10, 11 in that order; 2, 3 and 11 have outputs.
    const struct {
        const wchar_t* from;
        int step;
        std::optional<std::wstring> to;
    } cases[] = {
        {L"1", 1, L"10"},          {L"10", 1, std::nullopt}, {L"10", -1, L"1"},
        {L"1", -1, std::nullopt},  {L"11", -1, L"10"},       {L"2", 1, L"10"},
        {L"none", 1, L"1"},        {L"none", -1, L"10"},
    };
    // A starting text that is not listed, such as none, steps to the first frame going forward and
    // to the last frame without an output going back.
    for (const auto& c : cases) {
        EXPECT_EQ(FrameWithoutOutput(store, Folder, c.from, c.step), c.to) << c.from << " " << c.step;
    }
    // Every listing now fails, so even a step that worked above gives nothing.
    store.failListing = L"gone";
    EXPECT_EQ(FrameWithoutOutput(store, Folder, L"1", 1), std::nullopt);
}

}  // namespace
}  // namespace zunar
