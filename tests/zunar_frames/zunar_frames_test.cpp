// The console tool's plain parts: the order of number texts, the table
// texts, names as UTF-8, the pairing of inputs and outputs on the review
// page, the command line and the circle outline of the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/frame_listing.h"
#include "frame/name_text.h"
#include "frame/natural_order.h"
#include "session/disk_frame_store.h"
#include "session/marks_journal.h"
#include "support/temp_folder.h"
#include "zunar_frames/command_line.h"
#include "zunar_frames/frame_picture.h"
#include "zunar_frames/review_page.h"
#include "zunar_frames/table_text.h"

namespace zunar::frames {
namespace {

// Sorts a copy by NaturalLess.
std::vector<std::u32string> Sorted(std::vector<std::u32string> texts) {
    std::sort(texts.begin(), texts.end(), NaturalLess);
    return texts;
}

TEST(NaturalOrder, DigitRunsByValueTiesByCodePoint) {
    // Digit runs compare by value, so "2" comes before "10". On equal value the rest decides, so
    // "1" (ended) comes before "01a"; on a full tie code points decide, so "01a" comes before "1a"
    // and "007" before "07" before "7". Other characters go by code point: ü, then the CJK sign,
    // then the emoji.
    EXPECT_EQ(Sorted({U"10", U"2", U"1", U"007", U"7", U"07", U"", U"a10", U"a2", U"b", U"\u516d", U"\u00fc",
                      U"\U0001F600", U"1a", U"01a"}),
              (std::vector<std::u32string>{U"", U"1", U"01a", U"1a", U"2", U"007", U"07", U"7", U"10", U"a2",
                                           U"a10", U"b", U"\u00fc", U"\u516d", U"\U0001F600"}));
}

TEST(NaturalOrder, LongDigitRunsCompareWithoutOverflow) {
    // These runs are beyond the 64-bit range, so they compare without being turned into integers.
    EXPECT_TRUE(NaturalLess(U"99999999999999999999999", U"100000000000000000000000"));
    EXPECT_FALSE(NaturalLess(U"100000000000000000000000", U"99999999999999999999999"));
    // Leading zeros do not count toward the value: the long run is 1, which is less than 2.
    EXPECT_TRUE(NaturalLess(U"x0000000000000000000000001y", U"x2y"));
}

// Strict: no text is less than itself. Total: for two different texts exactly one is less, even
// for "0" and "00", which tie by value.
TEST(NaturalOrder, IsStrictAndTotal) {
    const std::vector<std::u32string> texts{U"", U"0", U"00", U"1", U"01", U"a", U"a0", U"a00", U" 1", U"1 "};
    for (const auto& a : texts) {
        EXPECT_FALSE(NaturalLess(a, a));
        for (const auto& b : texts) {
            if (a != b) {
                EXPECT_NE(NaturalLess(a, b), NaturalLess(b, a));
            }
        }
    }
}

// Quotes only around a comma, a quote, an LF or a CR, and doubles the quotes inside; spaces and
// UTF-8 stay as they are.
TEST(TableText, CsvFieldsQuotedOnlyWhereNeeded) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"zunar1.bin", "zunar1.bin"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" blank ", " blank "},
        {"\xc3\xbc", "\xc3\xbc"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(TableText, JsonStringsEscapeQuotesBackslashesAndEveryControlCharacter) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"\x7f/", "\"\x7f/\""},
        {"\xc3\xbc\xe5\x85\xad", "\"\xc3\xbc\xe5\x85\xad\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(TableText, RowsInBothFormats) {
    FrameRow row;
    row.name = AsciiName("zunar7.bin");
    row.numberText = AsciiName("7");
    row.length = 13827;
    row.centreX = 40;
    row.centreY = 30;
    row.radius = 13;
    row.state = FrameState::Circle;
    row.outputName = AsciiName("zunar07.bin");
    EXPECT_EQ(CsvHeader(), "file,number,length,centre_x,centre_y,radius,state,output\r\n");
    EXPECT_EQ(CsvLine(row), "zunar7.bin,7,13827,40,30,13,circle,zunar07.bin\r\n");
    // true marks the first row: no leading comma, while false puts ",\n" in front.
    EXPECT_EQ(JsonLine(row, true),
              "\n  {\"file\": \"zunar7.bin\", \"number\": \"7\", \"length\": 13827, \"centre_x\": 40, "
              "\"centre_y\": 30, \"radius\": 13, \"state\": \"circle\", \"output\": \"zunar07.bin\"}");
    // With no output name, CSV gives an empty field and JSON gives null.
    row.outputName.clear();
    row.state = FrameState::WrongLength;
    EXPECT_EQ(CsvLine(row), "zunar7.bin,7,13827,40,30,13,wrong length,\r\n");
    EXPECT_NE(JsonLine(row, false).find("\"state\": \"wrong length\", \"output\": null}"), std::string::npos);
    // With no rows, the opening and closing make "[]" and a line end.
    EXPECT_EQ(JsonOpening() + JsonClosing(true), "[]\n");
}

TEST(TableText, ConfidenceInThousandths) {
    const struct {
        double confidence;
        const char* text;
    } cases[] = {
        {0.0, "0.000"}, {1.0, "1.000"},  {0.5, "0.500"},  {0.8755, "0.876"}, {0.0004, "0.000"},
        {0.0996, "0.100"}, {0.999, "0.999"}, {1.5, "1.000"}, {-0.25, "0.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(ThousandthsText(c.confidence), c.text) << c.confidence;
}

TEST(TableText, SuggestionRowsInBothFormats) {
    SuggestionRow found{AsciiName("zunar7.bin"), AsciiName("7"), {}};
    found.answer.suggestion = CircleSuggestion{TrailerCircle{40, 30, 13}, 0.9};
    // A used prior shows as yes in CSV and true in JSON.
    found.answer.usedPrior = true;
    EXPECT_EQ(SuggestionCsvHeader(), "file,number,centre_x,centre_y,radius,confidence,prior\r\n");
    EXPECT_EQ(SuggestionCsvLine(found), "zunar7.bin,7,40,30,13,0.900,yes\r\n");
    EXPECT_EQ(SuggestionJsonLine(found, true),
              "\n  {\"file\": \"zunar7.bin\", \"number\": \"7\", \"centre_x\": 40, \"centre_y\": 30, "
              "\"radius\": 13, \"confidence\": 0.900, \"prior\": true}");
    // Without a suggestion, the CSV fields are empty and the JSON fields null; the commas in the
    // names force CSV quotes.
    const SuggestionRow none{AsciiName("zunar,8.bin"), AsciiName(",8"), {}};
    EXPECT_EQ(SuggestionCsvLine(none), "\"zunar,8.bin\",\",8\",,,,,no\r\n");
    EXPECT_EQ(SuggestionJsonLine(none, false),
              ",\n  {\"file\": \"zunar,8.bin\", \"number\": \",8\", \"centre_x\": null, \"centre_y\": null, "
              "\"radius\": null, \"confidence\": null, \"prior\": false}");
}

TEST(NameText, Utf8OfSystemNames) {
#ifdef _WIN32
    EXPECT_EQ(Utf8(L"zunar\u00fc\u516d.bin"), "zunar\xc3\xbc\xe5\x85\xad.bin");
    // A surrogate pair becomes one four-byte UTF-8 sequence.
    EXPECT_EQ(Utf8(std::wstring{0xD83D, 0xDE00}), "\xf0\x9f\x98\x80");
    // An unpaired surrogate is no text; it shows as the replacement character.
    EXPECT_EQ(Utf8(std::wstring{L'a', 0xD83D, L'b'}), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(CodePoints(std::wstring{0xD83D, 0xDE00}), U"\U0001F600");
#else
    EXPECT_EQ(Utf8("zunar\xc3\xbc\xe5\x85\xad.bin"), "zunar\xc3\xbc\xe5\x85\xad.bin");
    EXPECT_EQ(Utf8("\xf0\x9f\x98\x80"), "\xf0\x9f\x98\x80");
    // Bytes that are no UTF-8 (a stray byte, an overlong form, a surrogate) show as replacements.
    EXPECT_EQ(Utf8("a\xff" "b"), "a\xef\xbf\xbd" "b");
    // Each byte that starts or breaks an invalid form gets one replacement: an overlong form gives
    // two, an encoded surrogate three and a cut-off sequence two.
    EXPECT_EQ(Utf8("\xc0\x80"), "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(Utf8("\xed\xa0\x80"), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(Utf8("\xe5\x85"), "\xef\xbf\xbd\xef\xbf\xbd");
    // Distinct stray bytes keep distinct places in the order.
    EXPECT_NE(CodePoints("\xfe"), CodePoints("\xff"));
#endif
}

// Each text t is listed as "zunar" t ".bin" with t as its number text.
std::vector<ListedFile> Listed(const std::vector<std::string>& texts) {
    std::vector<ListedFile> files;
    for (const std::string& text : texts) files.push_back({AsciiName("zunar" + text + ".bin"), AsciiName(text)});
    return files;
}

std::vector<std::string> ListedNames(const Listing& listing) {
    std::vector<std::string> names;
    // One "name=number" string per file, in listing order.
    for (const ListedFile& file : listing.files) names.push_back(Utf8(file.name) + "=" + Utf8(file.numberText));
    return names;
}

TEST(FrameListing, FrameNamesInEitherLetterCaseInNaturalOrder) {
    const testing::TempFolder folder;
    // Only "zunar", digits and ".bin" in any letter case are listed: "zunar.bin" has no digits,
    // and the .txt and frame4 files have the wrong extension or prefix.
    for (const char* name : {"zunar10.bin", "ZUNAR2.BIN", "Zunar01.Bin", "zunar.bin", "zunar3.txt", "frame4.bin"}) {
        testing::WriteBytes(name, {0});
    }
    const Listing listing = ListFrameFiles(NameText());
    EXPECT_FALSE(listing.outcome.Failed());
    // The number text keeps its leading zeros, such as "01".
    EXPECT_EQ(ListedNames(listing),
              (std::vector<std::string>{"Zunar01.Bin=01", "ZUNAR2.BIN=2", "zunar10.bin=10"}));
    const Listing missing = ListFrameFiles(AsciiName("missing"));
    EXPECT_TRUE(missing.outcome.Failed());
    // A folder that cannot be listed fails with a message naming it.
    EXPECT_NE(Utf8(missing.outcome.message).find("Could not list the folder missing. "), std::string::npos);
}

#ifndef _WIN32
// Only where names differ by letter case can two files carry one number.
TEST(FrameListing, NamesOfOneNumberFollowOneAnotherByCodePoint) {
    const testing::TempFolder folder;
    for (const char* name : {"zunar7.bin", "ZUNAR7.BIN", "Zunar7.bin", "zunar6.bin"}) testing::WriteBytes(name, {0});
    // All three names hold 7, so code points decide: capitals come before small letters, giving
    // "ZUNAR7.BIN", "Zunar7.bin", "zunar7.bin".
    EXPECT_EQ(ListedNames(ListFrameFiles(NameText())),
              (std::vector<std::string>{"zunar6.bin=6", "ZUNAR7.BIN=7", "Zunar7.bin=7", "zunar7.bin=7"}));
}
#endif

TEST(ReviewTiles, EveryFileIsATileOrTheSavedOutputOfOne) {
    // Natural order, as the listing gives it.
    const std::vector<TileFiles> tiles = PairTiles(Listed({"001", "01", "1", "2", "007", "07", "7", "08"}));
    std::vector<std::string> seen;
    for (const TileFiles& tile : tiles) {
        seen.push_back(Utf8(tile.input.numberText) + (tile.output ? "+" + Utf8(tile.output->numberText) : ""));
    }
    // "01" is the output of "1", so "001" (the output of "01") is a frame of its own.
    EXPECT_EQ(seen, (std::vector<std::string>{"001", "1+01", "2", "007", "7+07", "08"}));
}

TEST(ReviewPage, Base64OfEveryRemainder) {
    // One byte left over gets two '=' and two bytes get one; three bytes need no padding, and
    // bytes of 0 and above 0x7F encode like the rest.
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    EXPECT_EQ(Base64(std::string("\xff\xfe\x00\x01", 4)), "//4AAQ==");
}

TEST(ReviewPage, NamesAreEscapedForHtml) {
    // The five characters <, >, &, " and ' are escaped; the other characters stay as they are.
    EXPECT_EQ(HtmlText("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
}

std::vector<NameText> Words(const std::vector<std::string>& ascii) {
    std::vector<NameText> words;
    for (const std::string& word : ascii) words.push_back(AsciiName(word));
    return words;
}

TEST(CommandLine, OptionsAndOperandsInAnyOrder) {
    // Options come before, between and after the operands, and the operands keep their order.
    const Arguments png = ParseArguments(Words({"png", "--circle", "a.bin", "--scale", "4", "-o", "out", "b.bin"}));
    EXPECT_EQ(png.error, "");
    EXPECT_EQ(png.command, Command::Png);
    EXPECT_TRUE(png.circle);
    EXPECT_EQ(png.scale, 4);
    EXPECT_EQ(png.output, AsciiName("out"));
    EXPECT_EQ(png.operands, Words({"a.bin", "b.bin"}));

    const Arguments circles = ParseArguments(Words({"circles", "--json", "frames"}));
    EXPECT_EQ(circles.error, "");
    EXPECT_TRUE(circles.json);
    EXPECT_EQ(circles.operands, Words({"frames"}));

    const Arguments suggest = ParseArguments(Words({"suggest", "--no-track", "frames", "--json"}));
    EXPECT_EQ(suggest.error, "");
    EXPECT_EQ(suggest.command, Command::Suggest);
    EXPECT_TRUE(suggest.json);
    EXPECT_FALSE(suggest.track);
    EXPECT_EQ(suggest.operands, Words({"frames"}));
    EXPECT_TRUE(ParseArguments(Words({"suggest"})).track);  // tracking unless told otherwise

    const Arguments mark = ParseArguments(Words({"mark", "--dry-run", "frames", "--min-confidence", "0.85", "--json"}));
    EXPECT_EQ(mark.error, "");
    EXPECT_EQ(mark.command, Command::Mark);
    EXPECT_TRUE(mark.dryRun);
    EXPECT_TRUE(mark.json);
    EXPECT_DOUBLE_EQ(mark.minConfidence, 0.85);
    EXPECT_EQ(mark.operands, Words({"frames"}));
    // The finder's calibrated bar unless told otherwise.
    EXPECT_EQ(ParseArguments(Words({"mark"})).minConfidence, ConfidentThreshold);
    EXPECT_FALSE(ParseArguments(Words({"mark"})).dryRun);
    // A leading dot is accepted, and 1 is inside the range; the rejected cases are in the next
    // test.
    EXPECT_DOUBLE_EQ(ParseArguments(Words({"mark", "--min-confidence", ".5"})).minConfidence, 0.5);
    EXPECT_DOUBLE_EQ(ParseArguments(Words({"mark", "--min-confidence", "1"})).minConfidence, 1.0);

    // "--" ends the options, so "-odd.bin" becomes an operand.
    const Arguments dashed = ParseArguments(Words({"png", "--", "-odd.bin"}));
    EXPECT_EQ(dashed.operands, Words({"-odd.bin"}));
}

TEST(CommandLine, RefusesWhatItCannotRun) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{}, "give a command: circles, mark, png, review or suggest; see --help."},
        {{"draw"}, "unknown command draw; the commands are circles, mark, png, review and suggest."},
        {{"mark", "a", "b"}, "give one folder at most."},
        {{"mark", "--no-track"}, "unknown option --no-track for this command; see --help."},
        {{"suggest", "--dry-run"}, "unknown option --dry-run for this command; see --help."},
        {{"mark", "--min-confidence"}, "--min-confidence takes a number from 0 to 1, such as 0.9."},
        {{"mark", "--min-confidence", "1.5"}, "--min-confidence takes a number from 0 to 1, such as 0.9."},
        {{"mark", "--min-confidence", "0,9"}, "--min-confidence takes a number from 0 to 1, such as 0.9."},
        {{"mark", "--min-confidence", "."}, "--min-confidence takes a number from 0 to 1, such as 0.9."},
        {{"mark", "--min-confidence", "-1"}, "--min-confidence takes a number from 0 to 1, such as 0.9."},
        {{"circles", "--no-track"}, "unknown option --no-track for this command; see --help."},
        {{"suggest", "-o", "x"}, "unknown option -o for this command; see --help."},
        {{"suggest", "a", "b"}, "give one folder at most."},
        {{"circles", "--circle"}, "unknown option --circle for this command; see --help."},
        {{"review", "--json"}, "unknown option --json for this command; see --help."},
        {{"png"}, "png needs at least one frame file."},
        {{"png", "a.bin", "--scale", "0"}, "--scale takes a whole number from 1 to 32, not 0."},
        {{"png", "a.bin", "--scale", "33"}, "--scale takes a whole number from 1 to 32, not 33."},
        {{"png", "a.bin", "--scale"}, "--scale needs a whole number from 1 to 32."},
        {{"review", "-o"}, "-o needs a name after it."},
        {{"circles", "a", "b"}, "give one folder at most."},
    };
    // PrintToString shows the failing word list in the message.
    for (const auto& c : cases) EXPECT_EQ(ParseArguments(Words(c.words)).error, c.error) << ::testing::PrintToString(c.words);
}

TEST(CommandLine, HelpForEveryCommand) {
    EXPECT_TRUE(ParseArguments(Words({"--help"})).help);
    const struct {
        const char* command;
        const char* usage;
    } cases[] = {
        {"circles", "Usage: zunar-frames circles [FOLDER] [--json]\n"},
        {"mark", "Usage: zunar-frames mark [FOLDER] [--min-confidence C] [--dry-run] [--json]\n"},
        {"png", "Usage: zunar-frames png FILE... [--scale N] [--circle] [-o DIR]\n"},
        {"review", "Usage: zunar-frames review [FOLDER] [-o FILE]\n"},
        {"suggest", "Usage: zunar-frames suggest [FOLDER] [--json] [--no-track]\n"},
    };
    for (const auto& c : cases) {
        const Arguments arguments = ParseArguments(Words({c.command, "--help"}));
        EXPECT_TRUE(arguments.help);
        EXPECT_EQ(arguments.error, "");
        // rfind with a start of 0 tests whether the help text begins with the usage line.
        EXPECT_EQ(HelpText(arguments.command).rfind(c.usage, 0), 0u) << c.command;
    }
}

bool IsMagenta(const RgbPicture& picture, int x, int y) {
    const std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
    // Magenta is 255, 0, 255.
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

TEST(CircleOutline, OnePixelRingThroughTheFourExtremes) {
    for (const int scale : {1, 3}) {
        // A black picture of 96 by 72 frame pixels, each scale by scale.
        RgbPicture picture{96 * scale, 72 * scale, std::vector<std::uint8_t>(96 * 72 * 3 * scale * scale, 0)};
        DrawCircleOutline(picture, 40, 30, 10, scale);
        // The ring goes round the middle of the centre pixel's block: at scale 3, (121, 91) with
        // radius 30; at scale 1, (40, 30) with radius 10.
        const int cx = 40 * scale + scale / 2;
        const int cy = 30 * scale + scale / 2;
        const int r = 10 * scale;
        EXPECT_TRUE(IsMagenta(picture, cx + r, cy)) << scale;
        EXPECT_TRUE(IsMagenta(picture, cx - r, cy)) << scale;
        EXPECT_TRUE(IsMagenta(picture, cx, cy + r)) << scale;
        EXPECT_TRUE(IsMagenta(picture, cx, cy - r)) << scale;
        // The outline only: the centre stays black.
        EXPECT_FALSE(IsMagenta(picture, cx, cy)) << scale;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (!IsMagenta(picture, x, y)) continue;
                const double distance = std::hypot(x - cx, y - cy);
                // Every magenta pixel lies within one pixel of the radius.
                EXPECT_LT(std::abs(distance - r), 1.0) << x << "," << y << " scale " << scale;
            }
        }
    }
}

TEST(CircleOutline, ClippedAtTheEdgesAndAbsentForRadiusZero) {
    RgbPicture picture{96, 72, std::vector<std::uint8_t>(96 * 72 * 3, 0)};
    DrawCircleOutline(picture, 95, 71, 200, 1);  // entirely outside: nothing, and no write past the end
    DrawCircleOutline(picture, 10, 10, 0, 1);
    // No byte of 255 means nothing was drawn by the two calls above.
    EXPECT_EQ(std::count(picture.rgb.begin(), picture.rgb.end(), 255), 0);
    // With the centre at the corner, only the part inside the picture is drawn, still through (5,
    // 0) and (0, 5).
    DrawCircleOutline(picture, 0, 0, 5, 1);
    EXPECT_TRUE(IsMagenta(picture, 5, 0));
    EXPECT_TRUE(IsMagenta(picture, 0, 5));
}

}  // namespace
}  // namespace zunar::frames

namespace zunar::frames {
namespace {

// The session's wide names are the system's names again, byte for byte,
// stray bytes that are no UTF-8 included, so a series writes beside the
// very frames it read.
TEST(DiskFrameStore, WideNamesTurnBackIntoTheSystemsNames) {
#ifdef _WIN32
    // On Windows a lone surrogate; elsewhere stray bytes and a four-byte UTF-8 sequence. Each must
    // come back unchanged.
    const NameText names[] = {L"zunar7.bin", L"zunar\u00fc,5.bin", L"zunar\xD800x.bin"};
#else
    const NameText names[] = {"zunar7.bin", "zunar\xc3\xbc,5.bin", "zunar\xff\xc3.bin", "zunar\xf0\x9f\x98\x80.bin"};
#endif
    for (const NameText& name : names) EXPECT_EQ(SystemName(WideName(name)), name) << Utf8(name);
    // For an ASCII name, WideName gives the same characters.
    EXPECT_EQ(WideName(AsciiName("zunar\x41.bin")), L"zunarA.bin");
}

}  // namespace
}  // namespace zunar::frames
