// Frame file names and paths, one set of rules for the window and
// zunar-frames, in both of the systems' kinds of text.
#include "frame/frame_file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "frame/platform_file.h"
#include "support/temp_folder.h"

namespace zunar {
namespace {

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// One letter-case rule: "zunar" and ".bin" in any case, the number text as it
// stands, on every system and in both kinds of text.
TEST(FrameFileNames, NumberTextOfANameInAnyLetterCase) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: not a frame file's name
    };
    const Case cases[] = {
        {"zunar001.bin", "001"},
        {"ZUNAR001.BIN", "001"},
        {"Zunar9.Bin", "9"},
        {"zUnAr0007.bIN", "0007"},
        {"zunarAbC.bin", "AbC"},  // the number's own letters keep their case
        {"zunar 7 .bin", " 7 "},
        {"zunar0.bin", "0"},
        {"zunar.bin", nullptr},  // no number to type
        {"ZUNAR.BIN", nullptr},
        {"zunar7.bin.txt", nullptr},
        {"zunar7.bi", nullptr},
        {"zunar7bin", nullptr},
        {"zuna7.bin", nullptr},
        {"xzunar7.bin", nullptr},
        {"zunar7.bin ", nullptr},
        {"", nullptr},
        {"\xc5\xbaunar7.bin", nullptr},  // a look-alike letter is not "z"
    };
    for (const Case& c : cases) {
        const std::optional<std::string> narrow = NumberTextOf(std::string(c.name));
        const std::optional<std::wstring> wide = NumberTextOf(Wide(c.name));
        if (c.text == nullptr) {
            EXPECT_FALSE(narrow.has_value()) << c.name;
            EXPECT_FALSE(wide.has_value()) << c.name;
        } else {
            EXPECT_EQ(narrow, std::optional<std::string>(c.text)) << c.name;
            EXPECT_EQ(wide, std::optional<std::wstring>(Wide(c.text))) << c.name;
        }
    }
}

TEST(FrameFileNames, NumberTextOfANameTheProgramsMakeIsTheTextTheyMadeItFrom) {
    for (const char* text : {"1", "001", " 7 ", "0", "abc", "\xc3\xbc"}) {
        const NameText number(text, text + std::string(text).size());
        EXPECT_EQ(NumberTextOf(InputFileName(number)), std::optional<NameText>(number)) << text;
        EXPECT_EQ(NumberTextOf(OutputFileName(number)), std::optional<NameText>(NameText(1, '0') + number)) << text;
    }
}

TEST(FrameFileNames, JoinsAFolderAndANameByEachSystemsRules) {
    struct Case {
        PathStyle style;
        const char* folder;
        const char* path;  // with the name "zunar1.bin"
    };
    const Case cases[] = {
        {PathStyle::Posix, "frames", "frames/zunar1.bin"},
        {PathStyle::Posix, "/", "/zunar1.bin"},
        {PathStyle::Posix, "a/b/", "a/b/zunar1.bin"},
        {PathStyle::Posix, "", "zunar1.bin"},
        {PathStyle::Posix, ".", "./zunar1.bin"},
        {PathStyle::Posix, "a\\", "a\\/zunar1.bin"},  // a backslash is a letter of a POSIX name
        {PathStyle::Posix, "C:", "C:/zunar1.bin"},
        {PathStyle::Windows, "frames", "frames\\zunar1.bin"},
        {PathStyle::Windows, "a/", "a/zunar1.bin"},
        {PathStyle::Windows, "a\\", "a\\zunar1.bin"},
        {PathStyle::Windows, "C:", "C:zunar1.bin"},
        {PathStyle::Windows, "", "zunar1.bin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinPath(std::string(c.folder), std::string("zunar1.bin"), c.style), c.path) << c.folder;
        EXPECT_EQ(JoinPath(Wide(c.folder), L"zunar1.bin", c.style), Wide(c.path)) << c.folder;
    }
}

TEST(FrameFileNames, SplitsAPathByEachSystemsRules) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {PathStyle::Posix, "frames/zunar1.bin", "frames", "zunar1.bin"},
        {PathStyle::Posix, "/zunar1.bin", "/", "zunar1.bin"},
        {PathStyle::Posix, "/a/b/zunar1.bin", "/a/b", "zunar1.bin"},
        {PathStyle::Posix, "a\\zunar1.bin", "", "a\\zunar1.bin"},
        {PathStyle::Posix, "zunar1.bin", "", "zunar1.bin"},
        {PathStyle::Posix, "out/", "out", ""},
        {PathStyle::Windows, "a\\zunar1.bin", "a", "zunar1.bin"},
        {PathStyle::Windows, "C:\\zunar1.bin", "C:\\", "zunar1.bin"},
        {PathStyle::Windows, "C:zunar1.bin", "", "C:zunar1.bin"},
    };
    for (const Case& c : cases) {
        const PathParts<std::string> narrow = SplitPath(std::string(c.path), c.style);
        EXPECT_EQ(narrow.folder, c.folder) << c.path;
        EXPECT_EQ(narrow.name, c.name) << c.path;
        const PathParts<std::wstring> wide = SplitPath(Wide(c.path), c.style);
        EXPECT_EQ(wide.folder, Wide(c.folder)) << c.path;
        EXPECT_EQ(wide.name, Wide(c.name)) << c.path;
    }
}

NameText Name(const std::filesystem::path& path) { return path.native(); }

TEST(FrameFileNames, FullPathIsTheCurrentFolderJoinedAndResolved) {
    const testing::TempFolder folder;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directory("sub");
    EXPECT_EQ(FullPath(Name("sub")), Name(here / "sub"));
    EXPECT_EQ(FullPath(Name(".")), Name(here));
    EXPECT_EQ(FullPath(Name("sub/../sub/./x.bin")), Name(here / "sub" / "x.bin"));
    EXPECT_EQ(FullPath(Name("sub/")), Name(here / "sub"));  // one folder, with or without its separator
    EXPECT_EQ(FullPath(Name("missing/zunar1.bin")), Name(here / "missing" / "zunar1.bin"));
    EXPECT_EQ(FullPath(Name(here.root_path())), Name(here.root_path()));
}

std::vector<NameText> Sorted(std::vector<NameText> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FolderListing, EveryEntryButDotAndDotDotAsWritten) {
    const testing::TempFolder folder;
    testing::WriteBytes("zunar1.bin", {1});
    testing::WriteBytes("ZUNAR02.BIN", {2});
    testing::WriteBytes("notes.txt", {3});
    std::filesystem::create_directory("zunar3.bin");
    const std::vector<NameText> expected = Sorted({Name("zunar1.bin"), Name("ZUNAR02.BIN"), Name("notes.txt"),
                                                   Name("zunar3.bin")});
    for (const NameText& where : {Name(""), Name("."), Name(std::filesystem::current_path())}) {
        const platform::FolderListing listing = platform::ListFolder(where);
        EXPECT_TRUE(listing.ok) << ::testing::PrintToString(where);
        EXPECT_EQ(Sorted(listing.names), expected) << ::testing::PrintToString(where);
    }
    std::filesystem::create_directory("empty");
    const platform::FolderListing empty = platform::ListFolder(Name("empty"));
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.names.empty());
}

TEST(FolderListing, AFolderThatCannotBeReadFailsWithTheSystemsReason) {
    const testing::TempFolder folder;
    testing::WriteBytes("zunar1.bin", {1});
    for (const NameText& where : {Name("missing"), Name("zunar1.bin")}) {
        const platform::FolderListing listing = platform::ListFolder(where);
        EXPECT_FALSE(listing.ok) << ::testing::PrintToString(where);
        EXPECT_TRUE(listing.names.empty());
        EXPECT_GT(listing.reason.size(), 5u) << ::testing::PrintToString(where);
    }
}

TEST(FolderListing, CreateFolderMakesOneLevelAndRefusesWhatStands) {
    const testing::TempFolder folder;
    EXPECT_TRUE(platform::CreateFolder(Name("made")));
    EXPECT_TRUE(std::filesystem::is_directory("made"));
    EXPECT_FALSE(platform::CreateFolder(Name("made")));
    EXPECT_FALSE(platform::CreateFolder(Name("missing/made")));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

}  // namespace
}  // namespace zunar
