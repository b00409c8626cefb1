/*
 * Checks the marks journal. JournalRow writes one saved frame as a CSV row with UTF-8 names and
 * CRLF endings. LocalTimeText gives local time with its UTC offset. RecordSave appends rows to
 * zunar-marks.csv in the frame folder, writing the header only when the file is new, and returns a
 * message when the append fails.
 */
#include "session/marks_journal.h"

#include <gtest/gtest.h>

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "memory_store.h"

namespace zunar {
namespace {

using testing::MemoryStore;

TEST(MarksJournalTest, RowsAreRfc4180WithEmptyFieldsForNoCircleAndForAHandsConfidence) {
    struct Case {
        const char* name;
        JournalEntry entry;
        const char* row;
    };
    // A hand mark prints no confidence even when given 0.9. Accepted and series marks print theirs
    // with three decimals, so 0.8125 becomes 0.813. A radius of 0 empties all three circle fields,
    // just like no circle. A field holding a comma or quote is wrapped in quotes, with each inner
    // quote doubled.
    const Case cases[] = {
        {"hand", {L"zunar7.bin", L"zunar07.bin", TrailerCircle{40, 30, 13}, MarkedBy::Hand, 0.9},
         "T,zunar7.bin,zunar07.bin,40,30,13,hand,\r\n"},
        {"accepted", {L"zunar7.bin", L"zunar07.bin", TrailerCircle{1, 2, 3}, MarkedBy::Accepted, 0.8125},
         "T,zunar7.bin,zunar07.bin,1,2,3,accepted,0.813\r\n"},
        {"no circle", {L"zunar7.bin", L"zunar07.bin", std::nullopt, MarkedBy::Hand, std::nullopt},
         "T,zunar7.bin,zunar07.bin,,,,hand,\r\n"},
        {"radius 0", {L"zunar7.bin", L"zunar07.bin", TrailerCircle{5, 6, 0}, MarkedBy::Hand, std::nullopt},
         "T,zunar7.bin,zunar07.bin,,,,hand,\r\n"},
        {"comma and quote",
         {L"zunar a,\"b\".bin", L"zunar0 a,\"b\".bin", TrailerCircle{9, 8, 7}, MarkedBy::Series, 1.0},
         "T,\"zunar a,\"\"b\"\".bin\",\"zunar0 a,\"\"b\"\".bin\",9,8,7,series,1.000\r\n"},
        {"not ascii", {L"zunar\u00e9.bin", L"zunar0\u00e9.bin", TrailerCircle{9, 8, 7}, MarkedBy::Series, 0.0},
         "T,zunar\xc3\xa9.bin,zunar0\xc3\xa9.bin,9,8,7,series,0.000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JournalRow(c.entry, "T"), c.row);
    }
}

TEST(MarksJournalTest, TheTimeIsLocalWithItsOffset) {
    const std::string text = LocalTimeText(1797157500);  // 2026-12-13 10:25:00 UTC
    // 25 characters fit year-month-day, T, hh:mm:ss, then a sign and an hh:mm offset.
    ASSERT_EQ(text.size(), 25u) << text;
    for (const std::size_t at : {4u, 7u}) EXPECT_EQ(text[at], '-');
    EXPECT_EQ(text[10], 'T');
    EXPECT_TRUE(text[19] == '+' || text[19] == '-');
    EXPECT_EQ(text[22], ':');
    // The local fields less the offset give the UTC moment back.
    const int hours = std::stoi(text.substr(11, 2)) * 60 + std::stoi(text.substr(14, 2));
    const int offsetMinutes = std::stoi(text.substr(20, 2)) * 60 + std::stoi(text.substr(23, 2));
    const int offset = (text[19] == '-' ? -1 : 1) * offsetMinutes;
    // Taking away the offset and wrapping into 0..1439 gives the UTC time of day in any zone. At
    // +02:00, for example, local 12:25 is 745 minutes, and 745 less 120 gives 625, which is 10:25.
    EXPECT_EQ(((hours - offset) % 1440 + 1440) % 1440, 10 * 60 + 25);
}

TEST(MarksJournalTest, TheHeaderComesOnceFirstAndAJournalThatCannotBeWrittenIsAMessage) {
    MemoryStore store;
    const JournalEntry entry{L"zunar1.bin", L"zunar01.bin", TrailerCircle{1, 2, 3}, MarkedBy::Hand, std::nullopt};
    EXPECT_EQ(RecordSave(store, L"C:\\f", entry), std::nullopt);
    EXPECT_EQ(RecordSave(store, L"C:\\f", entry), std::nullopt);
    const std::string text = store.Text(JoinPath(std::wstring(L"C:\\f"), std::wstring(L"zunar-marks.csv")));
    EXPECT_EQ(text.rfind(JournalHeader(), 0), 0u);
    EXPECT_EQ(text.find(JournalHeader(), 1), std::string::npos);
    // One header line and two rows, each ending in a newline, give three.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    // MemoryStore now fails every append with this reason, and RecordSave's message must carry it.
    store.failAppends = L"Access is denied.";
    const std::optional<std::wstring> failure = RecordSave(store, L"C:\\f", entry);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(L"Access is denied."), std::wstring::npos);
}

TEST(MarksJournalTest, TheJournalIsNeverTakenForAFrameFile) {
    // The journal's name yields no frame number in its wide or narrow form, so a folder listing
    // never counts it as a frame.
    EXPECT_EQ(FrameNumberOf(std::wstring(JournalFileName)), std::nullopt);
    EXPECT_EQ(FrameNumberOf(std::string("zunar-marks.csv")), std::nullopt);
}

}  // namespace
}  // namespace zunar
