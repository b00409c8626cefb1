/*
 * Checks the file helpers against real files in a fresh temporary folder, addressed by relative
 * names. WriteNewFrameFile must refuse a name that already exists and report it through its flag.
 * AppendToFile must write the header only once and keep each block whole, even when four threads
 * append at the same time. RemoveFile must say when it fails, naming the file.
 */
#include "frame/new_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace zunar {
namespace {

using testing::PatternFrame;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(NewFilesTest, ANewFrameFileIsWrittenWholeAndNeverOverAFileThatStands) {
    TempFolder folder;
    const FrameData frame = PatternFrame(3);
    // Starts true so the check below shows the call itself cleared the flag.
    bool existed = true;
    EXPECT_FALSE(WriteNewFrameFile(frame, AsciiName("zunar01.bin"), existed).Failed());
    EXPECT_FALSE(existed);
    EXPECT_EQ(ReadBytes("zunar01.bin"), std::vector<unsigned char>(frame.begin(), frame.end()));

    // The file already on disk must come through the refused write byte for byte.
    WriteBytes("zunar02.bin", {1, 2, 3});
    const FileOutcome refused = WriteNewFrameFile(frame, AsciiName("zunar02.bin"), existed);
    EXPECT_TRUE(refused.Failed());
    EXPECT_TRUE(existed);
    EXPECT_EQ(ReadBytes("zunar02.bin"), (std::vector<unsigned char>{1, 2, 3}));
    // No temporary file stays behind either way.
    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"zunar01.bin", "zunar02.bin"}));
}

TEST(NewFilesTest, AppendsPutTheHeaderOnceAndEachBlockWhole) {
    TempFolder folder;
    // Both calls pass the header, but only the first one, which creates the file, writes it.
    EXPECT_FALSE(AppendToFile(AsciiName("log.csv"), "h\r\n", "a,1\r\n").Failed());
    EXPECT_FALSE(AppendToFile(AsciiName("log.csv"), "h\r\n", "b,2\r\n").Failed());
    const std::vector<unsigned char> bytes = ReadBytes("log.csv");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "h\r\na,1\r\nb,2\r\n");
    // The folder is absent, so the append fails rather than creating it.
    EXPECT_TRUE(AppendToFile(AsciiName("missing/log.csv"), "h\r\n", "c\r\n").Failed());
}

std::string WritersRow(int writer) {
    // Each writer's row is distinct and long, so a mixed or torn row shows up as an extra line.
    // For example, writer 2 gives "writer 2," followed by sixty 'c' characters.
    return "writer " + std::to_string(writer) + "," + std::string(60, static_cast<char>('a' + writer));
}

// Writers that append at once (as two programs saving into one folder do)
// never mix their rows, and the header comes once, first.
TEST(NewFilesTest, RowsAppendedAtOnceByManyWritersStayWhole) {
    TempFolder folder;
    constexpr int Writers = 4;
    constexpr int Rows = 100;
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w) {
        writers.emplace_back([w] {
            for (int r = 0; r < Rows; ++r) AppendToFile(AsciiName("log.csv"), "header\r\n", WritersRow(w) + "\r\n");
        });
    }
    for (std::thread& writer : writers) writer.join();
    const std::vector<unsigned char> bytes = ReadBytes("log.csv");
    // Getline splits at '\n' only, so each line keeps its '\r', as the expected strings show.
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "header\r");
    std::map<std::string, int> counts;
    while (std::getline(lines, line)) ++counts[line];
    // Exactly four distinct lines after the header means no row was torn and no second header was
    // written.
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(Writers));
    for (int w = 0; w < Writers; ++w) EXPECT_EQ(counts[WritersRow(w) + "\r"], Rows) << w;
}

TEST(NewFilesTest, RemovesAFileAndSaysWhenItCannot) {
    TempFolder folder;
    WriteBytes("zunar01.bin", {1});
    EXPECT_FALSE(RemoveFile(AsciiName("zunar01.bin")).Failed());
    EXPECT_TRUE(folder.Files().empty());
    const FileOutcome missing = RemoveFile(AsciiName("zunar01.bin"));
    EXPECT_TRUE(missing.Failed());
    // The failure message must name the file it could not remove.
    EXPECT_NE(missing.message.find(AsciiName("zunar01.bin")), NameText::npos);
}

}  // namespace
}  // namespace zunar
