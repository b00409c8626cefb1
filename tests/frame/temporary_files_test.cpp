#include "frame/temporary_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "frame/platform_file.h"
#include "support/temp_folder.h"

namespace zunar {
namespace {

using testing::PatternFrame;
using testing::TempFolder;
using testing::WriteBytes;

TEST(TemporaryFileNames, CarryProcessCounterAndRandomPart) {
    EXPECT_EQ(TemporaryFileName(AsciiName("zunar0001.bin"), 4242, 17, 0x00c0ffee),
              AsciiName("zunar0001.bin.4242-17-00c0ffee.saving"));
    EXPECT_EQ(TemporaryFileName(AsciiName("dir/zunar07.bin"), 1, 2, 0xffffffff),
              AsciiName("dir/zunar07.bin.1-2-ffffffff.saving"));
}

TEST(TemporaryFileNames, NeverRepeatAndAreRecognised) {
    std::set<NameText> names;
    for (int i = 0; i < 5000; ++i) {
        const NameText name = NextTemporaryFileName(AsciiName("zunar0001.bin"));
        EXPECT_TRUE(IsTemporaryFileName(name)) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 5000u);
}

TEST(TemporaryFileNames, OnlyOurOwnShapeIsRecognised) {
    struct Case {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {"zunar0001.bin.4242-17-00c0ffee.saving", true},
        {"zunar0 7 .bin.1-1-abcdef01.saving", true},
        {"zunar0001.bin", false},
        {"zunar0001.bin.saving", false},
        {"zunar0001.bin.4242-17-00c0ffee.saving.txt", false},
        {"zunar0001.bin.4242-17-00c0ffe.saving", false},    // 7 hex digits
        {"zunar0001.bin.4242-17-00C0FFEE.saving", false},   // we write lower case
        {"zunar0001.bin.4242-x-00c0ffee.saving", false},
        {"zunar0001.bin.-17-00c0ffee.saving", false},
        {"zunar0001.txt.4242-17-00c0ffee.saving", false},
        {"notes.bin.4242-17-00c0ffee.saving", false},
        {"zunar.bin.1-1-00000000.saving", true},
        {"4242-17-00c0ffee.saving", false},
        {"zunar0001.bin.kept-20261213-101500.bin", false},  // a copy a failed save kept for the user
        {"zunar0001.bin.kept-20261213-101500-2.bin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsTemporaryFileName(AsciiName(c.name)), c.ours);
    }
}

TEST(KeptFileNames, CarryTheOutputStampAndCopyNumber) {
    EXPECT_EQ(KeptFileName(AsciiName("zunar0005.bin"), AsciiName("20261213-101500"), 1),
              AsciiName("zunar0005.bin.kept-20261213-101500.bin"));
    EXPECT_EQ(KeptFileName(AsciiName("dir/zunar0005.bin"), AsciiName("20261213-101500"), 2),
              AsciiName("dir/zunar0005.bin.kept-20261213-101500-2.bin"));
    EXPECT_FALSE(IsTemporaryFileName(KeptFileName(AsciiName("zunar0005.bin"), AsciiName("20261213-101500"), 3)));
}

void Age(const std::filesystem::path& file, std::chrono::minutes age) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

// What an interrupted save left goes at the next save in that folder, once
// it is old enough that no save can still be writing it; nothing else goes.
TEST(TemporaryFileCleanUp, TheNextSaveInTheFolderRemovesOldLeftoversOnly) {
    TempFolder folder;
    std::filesystem::create_directory("other");
    const std::vector<unsigned char> bytes(100, 1);
    const char* oldLeftovers[] = {"zunar0001.bin.77-1-0badcafe.saving", "zunar0 9.bin.5-300-12345678.saving"};
    const char* kept[] = {
        "zunar0001.bin.77-2-0badcafe.saving",  // young: a save in progress
        "zunar0001.bin.saving",                // not our shape
        "zunar0001.bin.77-1-0badcafe.saving.keep",
        "zunar0001.bin.kept-20261213-101500.bin",  // what a failed save kept for the user
        "notes.txt",
        "zunar001.bin",
    };
    for (const char* name : oldLeftovers) {
        WriteBytes(name, bytes);
        Age(name, std::chrono::minutes(10));
    }
    for (const char* name : kept) {
        WriteBytes(name, bytes);
        if (std::string(name) != "zunar0001.bin.77-2-0badcafe.saving") Age(name, std::chrono::minutes(60));
    }
    Age("zunar0001.bin.77-2-0badcafe.saving", std::chrono::minutes(1));
    // A leftover in another folder waits for a save there.
    WriteBytes("other/zunar0001.bin.77-1-0badcafe.saving", bytes);
    Age("other/zunar0001.bin.77-1-0badcafe.saving", std::chrono::minutes(10));

    ASSERT_EQ(WriteFrameFile(PatternFrame(1), AsciiName("zunar02.bin")).kind, FileOutcome::Kind::Ok);

    std::vector<std::filesystem::path> expected = {"other", "zunar02.bin"};
    for (const char* name : kept) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Files(), expected);
    EXPECT_TRUE(std::filesystem::exists("other/zunar0001.bin.77-1-0badcafe.saving"));

    ASSERT_EQ(WriteFrameFile(PatternFrame(1), AsciiName("other/zunar02.bin")).kind, FileOutcome::Kind::Ok);
    EXPECT_FALSE(std::filesystem::exists("other/zunar0001.bin.77-1-0badcafe.saving"));
}

// The shape asked for below: "zunar" ... ".saving", letter case and all.
bool StartsZunarEndsSaving(const NameText& name) {
    const NameText start = AsciiName("zunar");
    const NameText end = AsciiName(".saving");
    return name.size() >= start.size() + end.size() && name.compare(0, start.size(), start) == 0 &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// The sweep asks the system only for names of the temporary shape, so a
// folder of many other files costs it nothing, and a file of another shape is
// never even looked at, however old.
TEST(TemporaryFileCleanUp, ListsOnlyNamesOfTheTemporaryShape) {
    TempFolder folder;
    const std::vector<unsigned char> bytes(100, 1);
    const char* listed[] = {"zunar0001.bin.77-1-0badcafe.saving", "zunar.saving"};
    const char* unlisted[] = {
        "zunar0001.bin.kept-20261213-101500.bin",
        "zunar0001.bin",
        "notes.saving",
        "zunar0001.bin.77-1-0badcafe.saving.keep",
        "Zunar0001.bin.77-1-0badcafe.saving",
    };
    for (const char* name : listed) WriteBytes(name, bytes);
    for (const char* name : unlisted) WriteBytes(name, bytes);
    for (const std::filesystem::path& file : folder.Files()) Age(file, std::chrono::minutes(10));
    WriteBytes("zunar0002.bin.77-2-0badcafe.saving", bytes);  // young: not listed either

    std::vector<NameText> names = platform::FilesOlderThan(AsciiName("."), AsciiName("zunar*.saving"),
                                                           StartsZunarEndsSaving, std::chrono::minutes(5));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<NameText>{AsciiName("zunar.saving"), AsciiName("zunar0001.bin.77-1-0badcafe.saving")}));
}

}  // namespace
}  // namespace zunar
