// The window's paths and frame names, by the rules it shares with zunar-frames,
// as Windows takes them: tested on every system with the Windows rules.
#include "frame/file_paths.h"
#include "frame/frame_file_names.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

// Every case takes the Windows rules explicitly, so these checks run the same on any host.
constexpr PathStyle Windows = PathStyle::Windows;

TEST(FrameFolder, JoinsAFolderAndAName) {
    EXPECT_EQ(JoinPath(L"C:\\frames", L"zunar001.bin", Windows), L"C:\\frames\\zunar001.bin");
    // A folder that already ends in a separator gets no second one.
    EXPECT_EQ(JoinPath(L"C:\\", L"zunar001.bin", Windows), L"C:\\zunar001.bin");
    EXPECT_EQ(JoinPath(L"\\\\server\\share\\", L"zunar001.bin", Windows), L"\\\\server\\share\\zunar001.bin");
    // An empty folder leaves the name alone, as a relative path.
    EXPECT_EQ(JoinPath(L"", L"zunar001.bin", Windows), L"zunar001.bin");
    // No separator is added after a bare drive, because "C:\" would point at the drive's root
    // instead.
    EXPECT_EQ(JoinPath(L"C:", L"zunar001.bin", Windows), L"C:zunar001.bin");  // the drive's current folder
    // A forward slash counts as a separator too.
    EXPECT_EQ(JoinPath(L"C:/a b/", L"zunar001.bin", Windows), L"C:/a b/zunar001.bin");
}

// Root folders such as "C:\" and "\" keep their separator, while other folders lose their trailing
// one. So joining the parts again gives back each path.
TEST(FrameFolder, SplitsAPathAtItsLastSeparator) {
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"C:\\frames\\zunar001.bin", L"C:\\frames", L"zunar001.bin"},
        {L"C:\\zunar001.bin", L"C:\\", L"zunar001.bin"},
        {L"C:/a b/zunar7.bin", L"C:/a b", L"zunar7.bin"},
        {L"\\zunar7.bin", L"\\", L"zunar7.bin"},
        {L"zunar7.bin", L"", L"zunar7.bin"},
        {L"C:zunar7.bin", L"C:", L"zunar7.bin"},
        {L"\\\\server\\share\\zunar7.bin", L"\\\\server\\share", L"zunar7.bin"},
    };
    for (const Case& c : cases) {
        const auto split = SplitPath(c.path, Windows);
        EXPECT_EQ(split.folder, c.folder) << ::testing::PrintToString(std::wstring(c.path));
        EXPECT_EQ(split.name, c.name) << ::testing::PrintToString(std::wstring(c.path));
    }
}

TEST(FrameFolder, TakesTheNumberTextFromAFrameFileName) {
    struct Case {
        const wchar_t* name;
        // The returned text is whatever lies between "zunar" and ".bin", case-insensitively. It is
        // not checked for digits, so "zunar a.bin" gives " a", but it must not be empty.
        const wchar_t* text;  // nullptr: not a frame file's name
    };
    const Case cases[] = {
        {L"zunar001.bin", L"001"},  {L"ZUNAR12.BIN", L"12"},     {L"zunar0003.bin", L"0003"},
        {L"zunar a.bin", L" a"},    {L"zunar.bin", nullptr},     {L"zunar001.bin.txt", nullptr},
        {L"frame001.bin", nullptr}, {L"zunar001.dat", nullptr}, {L"", nullptr},
        {L"xzunar001.bin", nullptr},
    };
    for (const Case& c : cases) {
        const auto text = FrameNumberOf(std::wstring(c.name));
        if (c.text == nullptr) {
            EXPECT_FALSE(text.has_value()) << ::testing::PrintToString(std::wstring(c.name));
        } else {
            EXPECT_EQ(text, std::optional<std::wstring>(c.text)) << ::testing::PrintToString(std::wstring(c.name));
        }
    }
}

}  // namespace
}  // namespace zunar
