// Frame file names, one set of rules for the window and zunar-frames, in
// both of the systems' kinds of text.
#include "frame/frame_file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "frame/platform_file.h"
#include "support/temp_folder.h"

namespace zunar {
namespace {

// One letter-case rule: "zunar" and ".bin" in any case, the number text as it
// stands, on every system and in both kinds of text.
TEST(FrameFileNames, FrameNumberOfANameInAnyLetterCase) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: not a frame file's name
    };
    // Only "zunar" and ".bin" match in any letter case. The number between them must be non-empty
    // and comes back as it stands. Anything before "zunar" or after ".bin", or a non-ASCII
    // look-alike letter, means the name is not a frame file's.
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
    // Every case runs on std::string and on wide text, and both must agree.
    for (const Case& c : cases) {
        const std::optional<std::string> narrow = FrameNumberOf(std::string(c.name));
        const std::optional<std::wstring> wide = FrameNumberOf(AsciiName<wchar_t>(c.name));
        if (c.text == nullptr) {
            EXPECT_FALSE(narrow.has_value()) << c.name;
            EXPECT_FALSE(wide.has_value()) << c.name;
        } else {
            EXPECT_EQ(narrow, std::optional<std::string>(c.text)) << c.name;
            EXPECT_EQ(wide, std::optional<std::wstring>(AsciiName<wchar_t>(c.text))) << c.name;
        }
    }
}

TEST(FrameFileNames, FrameNumberOfANameTheProgramsMakeIsTheTextTheyMadeItFrom) {
    for (const char* text : {"1", "001", " 7 ", "0", "abc", "\xc3\xbc"}) {
        const NameText number(text, text + std::string(text).size());
        EXPECT_EQ(FrameNumberOf(InputFileName(number)), std::optional<NameText>(number)) << text;
        EXPECT_EQ(FrameNumberOf(OutputFileName(number)), std::optional<NameText>(NameText(1, '0') + number)) << text;
    }
}

// Only ".bin" in either letter case ends a frame file's name.
TEST(FrameFileNames, TheSuffixInAnyLetterCase) {
    struct Case {
        const char* name;
        bool frameSuffix;
    };
    // Only the end of the name counts: ".bin" alone has the suffix, and "zunar001.bin.png" does
    // not.
    const Case cases[] = {
        {"zunar001.bin", true}, {"zunar001.BIN", true},      {"x.Bin", true},        {".bin", true},
        {"zunar001.bi", false}, {"zunar001.bin.png", false}, {"zunar001bin", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HasFrameNameSuffix(AsciiName(c.name)), c.frameSuffix) << c.name;
}

using testing::NativeName;

// The test does not rely on the order in which ListFolder returns names, so both sides are sorted
// before they are compared.
std::vector<NameText> Sorted(std::vector<NameText> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// ListFolder returns files and folders alike, with names in the letter case they were written in.
// It reads the same current folder whether that folder is named by "", "." or its full path. An
// empty folder succeeds with no names.
TEST(FolderListing, EveryEntryButDotAndDotDotAsWritten) {
    const testing::TempFolder folder;
    testing::WriteBytes("zunar1.bin", {1});
    testing::WriteBytes("ZUNAR02.BIN", {2});
    testing::WriteBytes("notes.txt", {3});
    std::filesystem::create_directory("zunar3.bin");
    const std::vector<NameText> expected = Sorted(
        {NativeName("zunar1.bin"), NativeName("ZUNAR02.BIN"), NativeName("notes.txt"), NativeName("zunar3.bin")});
    for (const NameText& where : {NativeName(""), NativeName("."), NativeName(std::filesystem::current_path())}) {
        const platform::FolderListing listing = platform::ListFolder(where);
        EXPECT_TRUE(listing.ok) << ::testing::PrintToString(where);
        EXPECT_EQ(Sorted(listing.names), expected) << ::testing::PrintToString(where);
    }
    std::filesystem::create_directory("empty");
    const platform::FolderListing empty = platform::ListFolder(NativeName("empty"));
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.names.empty());
}

// A missing folder and a plain file both fail with no names. The reason must be more than five
// characters long, so a real message has to come back rather than nothing.
TEST(FolderListing, AFolderThatCannotBeReadFailsWithTheSystemsReason) {
    const testing::TempFolder folder;
    testing::WriteBytes("zunar1.bin", {1});
    for (const NameText& where : {NativeName("missing"), NativeName("zunar1.bin")}) {
        const platform::FolderListing listing = platform::ListFolder(where);
        EXPECT_FALSE(listing.ok) << ::testing::PrintToString(where);
        EXPECT_TRUE(listing.names.empty());
        EXPECT_GT(listing.reason.size(), 5u) << ::testing::PrintToString(where);
    }
}

// CreateFolder makes only the last level. It fails when the folder already exists and when its
// parent is missing, and in that case it creates no parent either.
TEST(FolderListing, CreateFolderMakesOneLevelAndRefusesWhatStands) {
    const testing::TempFolder folder;
    EXPECT_TRUE(platform::CreateFolder(NativeName("made")));
    EXPECT_TRUE(std::filesystem::is_directory("made"));
    EXPECT_FALSE(platform::CreateFolder(NativeName("made")));
    EXPECT_FALSE(platform::CreateFolder(NativeName("missing/made")));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

}  // namespace
}  // namespace zunar
