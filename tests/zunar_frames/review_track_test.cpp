// What the review adds to each frame: the suggestion's flag, the track plot
// of the marked circles, and the suggestions passed from frame to frame.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "frame/name_text.h"
#include "zunar_frames/journal_reading.h"
#include "zunar_frames/review_flags.h"
#include "zunar_frames/review_page.h"
#include "zunar_frames/suggestion_track.h"
#include "zunar_frames/track_plot.h"

namespace zunar::frames {
namespace {

// Every suggestion here has confidence 0.9, so only the circle varies.
std::optional<CircleSuggestion> Suggested(int x, int y, int radius) {
    return CircleSuggestion{TrailerCircle{x, y, radius}, 0.9};
}

// Two pixels off in each value is still None; three in any one value flags OffSuggestion. A radius
// of 0 means none marked, even with a centre.
TEST(ReviewFlags, MoreThanTwoPixelsOffInAnyValueOrNoneMarkedWhereOneIsSuggested) {
    const struct {
        const char* what;
        TrailerCircle marked;
        std::optional<CircleSuggestion> suggestion;
        ReviewFlag flag;
    } cases[] = {
        {"the same", {40, 30, 10}, Suggested(40, 30, 10), ReviewFlag::None},
        {"2 px in every value", {42, 28, 12}, Suggested(40, 30, 10), ReviewFlag::None},
        {"3 px right", {43, 30, 10}, Suggested(40, 30, 10), ReviewFlag::OffSuggestion},
        {"3 px left", {37, 30, 10}, Suggested(40, 30, 10), ReviewFlag::OffSuggestion},
        {"3 px down", {40, 33, 10}, Suggested(40, 30, 10), ReviewFlag::OffSuggestion},
        {"3 px smaller", {40, 30, 7}, Suggested(40, 30, 10), ReviewFlag::OffSuggestion},
        {"3 px larger", {40, 30, 13}, Suggested(40, 30, 10), ReviewFlag::OffSuggestion},
        {"none marked, one suggested", {0, 0, 0}, Suggested(40, 30, 10), ReviewFlag::SuggestedNotMarked},
        {"none marked with a centre, one suggested", {40, 30, 0}, Suggested(40, 30, 10),
         ReviewFlag::SuggestedNotMarked},
        {"marked, nothing suggested", {40, 30, 10}, std::nullopt, ReviewFlag::None},
        {"neither", {0, 0, 0}, std::nullopt, ReviewFlag::None},
    };
    for (const auto& c : cases) EXPECT_EQ(FlagOf(c.marked, c.suggestion), c.flag) << c.what;
    // None has empty text, and the other two flags have texts that differ.
    EXPECT_EQ(FlagText(ReviewFlag::None), "");
    EXPECT_NE(FlagText(ReviewFlag::OffSuggestion), FlagText(ReviewFlag::SuggestedNotMarked));
}

// it->size() counts the whole match as well, so a pattern with a group yields group 1 and one
// without yields the whole match.
std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        found.push_back(it->size() > 1 ? (*it)[1].str() : it->str());
    }
    return found;
}

// The part of the plot for one series.
std::string PanelOf(const std::string& svg, const std::string& series) {
    // The panel runs to the first "</g>" after its opening tag, so a nested group would cut it
    // short; with no "</g>" at all, npos minus start takes the rest of the text.
    const std::size_t start = svg.find("<g class=\"panel\" data-series=\"" + series + "\">");
    if (start == std::string::npos) return "";
    return svg.substr(start, svg.find("</g>", start) - start);
}

TEST(TrackPlot, OnePointPerMarkedCircleInEachPanelFlaggedOnesMarkedAndLinked) {
    // The first field is the frame's place and the link's number: the place-6 point named "10"
    // links to frame-6. Places 3 and 4 have radius 0 and so no circle.
    const std::vector<TrackPoint> points = {
        {1, AsciiName("1"), {20, 30, 10}, ReviewFlag::None},
        {2, AsciiName("2"), {28, 31, 11}, ReviewFlag::OffSuggestion},
        {3, AsciiName("3"), {0, 0, 0}, ReviewFlag::SuggestedNotMarked},
        {4, AsciiName("4"), {0, 0, 0}, ReviewFlag::None},
        {6, AsciiName("10"), {36, 33, 12}, ReviewFlag::None},
    };
    const std::string svg = TrackPlot(points);
    for (const std::string series : {"x", "y", "r"}) {
        const std::string panel = PanelOf(svg, series);
        ASSERT_FALSE(panel.empty()) << series;
        EXPECT_EQ(AllMatches(panel, "<a href=\"#(frame-[0-9]+)\"[^>]*><circle class=\"point"),
                  (std::vector<std::string>{"frame-1", "frame-2", "frame-6"}))
            << series;
        EXPECT_EQ(AllMatches(panel, "<a href=\"#(frame-[0-9]+)\"[^>]*><circle class=\"point flagged\""),
                  std::vector<std::string>{"frame-2"})
            << series;
        // The line breaks at the frames without a circle: two runs.
        EXPECT_EQ(AllMatches(panel, " d=\"([^\"]*)\"").size(), 1u);
        // The circles at places 1, 2 and 6 give two runs, 1 to 2 and 6 alone, so the one path has
        // two M commands.
        EXPECT_EQ(AllMatches(AllMatches(panel, " d=\"([^\"]*)\"")[0], "M").size(), 2u) << series;
    }
    // The flagged frame without a circle has no point, and a mark of its own.
    EXPECT_EQ(AllMatches(svg, "<a href=\"#(frame-[0-9]+)\"[^>]*><path class=\"missed flagged\""),
              std::vector<std::string>{"frame-3"});
    // No points give no plot at all.
    EXPECT_EQ(TrackPlot({}), "");
}

TEST(TrackPlot, PointsTheSeriesMadeAreHollowSquaresAndAPersonsAreDots) {
    // The fifth field says whether the series made the point.
    const std::vector<TrackPoint> points = {
        {1, AsciiName("1"), {20, 30, 10}, ReviewFlag::None, false},
        {2, AsciiName("2"), {22, 30, 10}, ReviewFlag::None, true},
        {3, AsciiName("3"), {40, 30, 10}, ReviewFlag::OffSuggestion, true},
    };
    const std::string panel = PanelOf(TrackPlot(points), "x");
    EXPECT_EQ(AllMatches(panel, "<a href=\"#(frame-[0-9]+)\"[^>]*><circle class=\"point\""),
              std::vector<std::string>{"frame-1"});
    EXPECT_EQ(AllMatches(panel, "<a href=\"#(frame-[0-9]+)\"[^>]*><rect class=\"point series\""),
              std::vector<std::string>{"frame-2"});
    EXPECT_EQ(AllMatches(panel, "<a href=\"#(frame-[0-9]+)\"[^>]*><rect class=\"point flagged series\""),
              std::vector<std::string>{"frame-3"});
}

TEST(JournalReading, CsvRowsFollowRfc4180) {
    // Covers a doubled quote inside quotes, a comma ending a field, an empty last field, a CRLF
    // kept inside quotes, a bare LF ending a row and a last row with no line end.
    const std::vector<std::vector<std::string>> rows =
        CsvRows("a,\"b,\"\"c\"\"\",\r\n\"x\r\ny\",,z\nlast");
    const std::vector<std::vector<std::string>> expected{{"a", "b,\"c\"", ""}, {"x\r\ny", "", "z"}, {"last"}};
    EXPECT_EQ(rows, expected);
    // Empty text gives no rows, not one empty row.
    EXPECT_TRUE(CsvRows("").empty());
}

TEST(JournalReading, AnOutputIsMadeAsItsLastRowSaysWhenThatRowHoldsItsCircle) {
    // The header is the first row; later rows are found by their output name, and the broken row
    // matches none.
    const MarksJournal journal(
        "time,input,output,x,y,r,how,confidence\r\n"
        "T,zunar1.bin,zunar01.bin,40,30,12,series,0.950\r\n"
        "T,zunar2.bin,zunar02.bin,40,30,12,series,0.950\r\n"
        "T,zunar2.bin,zunar02.bin,41,30,12,hand,\r\n"
        "T,zunar3.bin,zunar03.bin,,,,accepted,0.900\r\n"
        "T,\"zunar a,\"\"b\"\".bin\",\"zunar0 a,\"\"b\"\".bin\",1,2,3,accepted,0.900\r\n"
        "T,zunar5.bin,zunar05.bin,1,2,3,guessed,\r\n"
        "broken row\r\n");
    // MadeOf gives the way of the output's last row only when that row's circle equals the saved
    // one; empty x, y and r stand for {0, 0, 0}.
    const struct {
        const char* output;
        TrailerCircle saved;
        MadeBy made;
    } cases[] = {
        {"zunar01.bin", {40, 30, 12}, MadeBy::Series},
        {"zunar01.bin", {41, 30, 12}, MadeBy::Unknown},  // changed since, by no save the journal saw
        {"zunar02.bin", {41, 30, 12}, MadeBy::Hand},     // the last row wins
        {"zunar03.bin", {0, 0, 0}, MadeBy::Accepted},
        {"zunar0 a,\"b\".bin", {1, 2, 3}, MadeBy::Accepted},
        {"zunar05.bin", {1, 2, 3}, MadeBy::Unknown},     // not a way of making the journal knows
        {"zunar09.bin", {1, 2, 3}, MadeBy::Unknown},     // not in the journal
    };
    for (const auto& c : cases) EXPECT_EQ(journal.MadeOf(c.output, c.saved), c.made) << c.output;
}

// A tile with radius 5 has a saved circle, so it carries a badge and counts under its kind.
TEST(ReviewPage, EachSavedTileSaysHowItWasMadeAndTheSummaryCountsEach) {
    const MadeBy kinds[] = {MadeBy::Hand, MadeBy::Accepted, MadeBy::Series, MadeBy::Series, MadeBy::Unknown};
    const char* const badges[] = {"by hand", "accepted", "by the series", "by the series", "unknown"};
    ReviewCounts counts;
    for (std::size_t i = 0; i < 5; ++i) {
        Tile tile;
        tile.radius = 5;
        tile.made = kinds[i];
        CountTile(tile, counts);
        const std::string html = TileHtml(tile, i + 1);
        EXPECT_NE(html.find(std::string(">") + badges[i] + "</span>"), std::string::npos) << html;
        // Only series tiles get the by-series class.
        EXPECT_EQ(html.find(" by-series") != std::string::npos, kinds[i] == MadeBy::Series) << html;
    }
    // The default tile has no saved circle: no badge, and no count goes up, as the totals below
    // show.
    Tile unsaved;
    CountTile(unsaved, counts);
    EXPECT_EQ(TileHtml(unsaved, 6).find("class=\"made"), std::string::npos);
    EXPECT_EQ(counts.byHand, 1u);
    EXPECT_EQ(counts.accepted, 1u);
    EXPECT_EQ(counts.bySeries, 2u);
    EXPECT_EQ(counts.unknown, 1u);
    // The page shows the counts under ids of their own.
    const std::string page = ReviewPage("f", counts, "", "");
    EXPECT_NE(page.find("<b id=\"by-series\">2</b>"), std::string::npos);
    EXPECT_NE(page.find("<b id=\"unknown\">1</b>"), std::string::npos);
}

// The second point has larger x and r and a smaller y than the first.
TEST(TrackPlot, PointsRiseWithTheirValueAndFollowTheSeries) {
    const std::vector<TrackPoint> points = {
        {1, AsciiName("1"), {10, 70, 5}, ReviewFlag::None},
        {2, AsciiName("2"), {90, 10, 40}, ReviewFlag::None},
    };
    const std::string svg = TrackPlot(points);
    for (const std::string series : {"x", "y", "r"}) {
        const std::vector<std::string> xs = AllMatches(PanelOf(svg, series), "cx=\"([0-9]+)\"");
        const std::vector<std::string> ys = AllMatches(PanelOf(svg, series), "cy=\"([0-9]+)\"");
        ASSERT_EQ(xs.size(), 2u);
        ASSERT_EQ(ys.size(), 2u);
        // The later frame always stands further right.
        EXPECT_LT(std::stoi(xs[0]), std::stoi(xs[1])) << series;
        // Larger values stand higher (smaller y on the screen).
        const bool secondLarger = series != "y";
        EXPECT_EQ(std::stoi(ys[1]) < std::stoi(ys[0]), secondLarger) << series;
    }
}

// A bright disc on a dark ground, stored as the camera stores it.
FrameData DiscFrame(int cx, int cy, int radius) {
    // Two bytes per pixel: the even byte is 128 and the odd byte is 200 inside the disc and 40
    // outside.
    FrameData frame{};
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            // Compares squared distances, so no root is taken: (37, 30) from centre (30, 30) gives
            // 49, within 100 for radius 10.
            const bool inside = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
            const std::size_t base = static_cast<std::size_t>(y) * RowBytes + 2 * static_cast<std::size_t>(x);
            frame[base] = 128;  // Cb or Cr
            frame[base + 1] = inside ? 200 : 40;
        }
    }
    return frame;
}

TEST(SuggestionTrack, EachFrameSearchedNearTheLastSuggestionUntilAFrameHasNone) {
    // true turns tracking on: each search may start from the last suggestion.
    SuggestionTrack track(true);
    const FrameData empty{};
    const FinderAnswer first = track.Next(DiscFrame(30, 30, 10));
    ASSERT_TRUE(first.suggestion.has_value());
    // The first frame has no earlier suggestion to start from.
    EXPECT_FALSE(first.usedPrior);
    // One pixel on: where a tracked object is found near its last place.
    EXPECT_TRUE(track.Next(DiscFrame(31, 30, 10)).usedPrior);
    // An all-zero frame has no disc, so no suggestion, and the track starts over.
    EXPECT_FALSE(track.Next(empty).suggestion.has_value());
    EXPECT_FALSE(track.Next(DiscFrame(32, 30, 10)).usedPrior);  // after a frame with none: afresh
    EXPECT_TRUE(track.Next(DiscFrame(33, 30, 10)).usedPrior);
    // Skip drops the last suggestion as a frame with none does.
    track.Skip();
    EXPECT_FALSE(track.Next(DiscFrame(34, 30, 10)).usedPrior);  // after a frame that could not be read

    // Without tracking, no answer uses a prior, even for a disc one pixel on.
    SuggestionTrack alone(false);
    for (int step = 0; step < 3; ++step) {
        const FinderAnswer answer = alone.Next(DiscFrame(30 + step, 30, 10));
        EXPECT_TRUE(answer.suggestion.has_value()) << step;
        EXPECT_FALSE(answer.usedPrior) << step;
    }
}

}  // namespace
}  // namespace zunar::frames
