/*
 * Draws the track plot as one SVG string. It stacks three panels, one each for the marked circle's
 * x, y and radius, plotted against the point's index in the list. Beneath them runs a strip for
 * flagged frames that have no circle, then a row of frame-number labels. Geometry fixes every
 * coordinate from the point count alone, so the panels, the marks and the labels all put frame i
 * at the same x. A point whose radius is 0 counts as unmarked, and is left out of the lines, the
 * points and the scales. Every drawn point and mark links to its tile.
 */
#include "zunar_frames/track_plot.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "frame/name_text.h"
#include "zunar_frames/review_page.h"

namespace zunar::frames {
namespace {

// Margins and sizes in SVG units: room on the left for series names and ticks, a gap above the
// first panel, and a gap between panels.
constexpr std::int64_t Left = 48;
constexpr std::int64_t Right = 16;
constexpr std::int64_t Top = 8;
constexpr std::int64_t PanelHeight = 100;
constexpr std::int64_t PanelGap = 22;
constexpr std::int64_t MinimumWidth = 640;
constexpr std::int64_t LeastStep = 8;     // pixels between neighbouring frames, at the least
constexpr std::int64_t LabelSpacing = 64;  // pixels between number labels, at the least

// One panel's quantity: its label, the least top of its scale, and how to read that quantity from
// a circle.
struct Series {
    const char* name;
    int floor;  // the scale reaches at least this far: the frame's own size
    int (*value)(const TrailerCircle&);
};

// The floors stop a track that hardly moves from filling its panel: x and y scale at least to the
// frame's last pixel, r at least to half its height.
const Series AllSeries[] = {
    {"x", FrameWidth - 1, [](const TrailerCircle& c) { return c.x; }},
    {"y", FrameHeight - 1, [](const TrailerCircle& c) { return c.y; }},
    {"r", FrameHeight / 2, [](const TrailerCircle& c) { return c.radius; }},
};

std::string Text(std::int64_t value) { return std::to_string(value); }

// Tiles carry the id "frame-" followed by this number, so the fragment jumps to the point's tile.
std::string TileLink(const TrackPoint& point) { return "#frame-" + Text(static_cast<std::int64_t>(point.tileNumber)); }

// The plot area is at least 640 wide and grows so that neighbouring frames stand at least 8 apart:
// 50 points keep 640, and 101 points give 8 × 100 = 800.
class Geometry {
public:
    explicit Geometry(std::size_t count)
        : count_(static_cast<std::int64_t>(count)),
          plotWidth_(std::max(MinimumWidth, LeastStep * std::max<std::int64_t>(count_ - 1, 0))) {}

    std::int64_t Width() const { return Left + plotWidth_ + Right; }
    std::int64_t PlotWidth() const { return plotWidth_; }
    std::int64_t PanelTop(std::size_t panel) const {
        return Top + static_cast<std::int64_t>(panel) * (PanelHeight + PanelGap);
    }
    // The marks strip begins where a fourth panel would (8 + 3 × 122 = 374), and 40 more units
    // below it hold the marks and the labels.
    std::int64_t MarksTop() const { return PanelTop(std::size(AllSeries)); }
    std::int64_t Height() const { return MarksTop() + 40; }
    // Frame i lies at Left + i × plotWidth / (count − 1), multiplying before dividing so rounding
    // never builds up: with 640 wide and 3 frames, the frames fall at 48, 368 and 688. A lone
    // frame sits in the middle, which also avoids dividing by zero.
    std::int64_t X(std::size_t index) const {
        if (count_ <= 1) return Left + plotWidth_ / 2;
        return Left + static_cast<std::int64_t>(index) * plotWidth_ / (count_ - 1);
    }
    // Whole units between neighbours, used to space the labels; this is at least 8, because the
    // width grows with the count.
    std::int64_t Step() const { return count_ <= 1 ? plotWidth_ : plotWidth_ / (count_ - 1); }

private:
    std::int64_t count_;
    std::int64_t plotWidth_;
};

// Only marked points can raise the top, so an unmarked frame's zero circle never counts, and the
// top is never below the series floor.
int ScaleTop(const Series& series, const std::vector<TrackPoint>& points) {
    int top = series.floor;
    for (const TrackPoint& point : points) {
        if (point.marked.radius != 0) top = std::max(top, series.value(point.marked));
    }
    return top;
}

// A person's point is a dot; one the series made with no person looking is
// a hollow square, so the two tell apart at a glance and in print.
std::string PointShape(const std::string& kind, std::int64_t x, std::int64_t y, std::int64_t size, bool bySeries) {
    // The opening tag is left unclosed so a title can go inside it; Panel appends the matching end
    // tag.
    if (!bySeries) {
        return "<circle class=\"" + kind + "\" cx=\"" + Text(x) + "\" cy=\"" + Text(y) + "\" r=\"" + Text(size) + "\">";
    }
    return "<rect class=\"" + kind + "\" x=\"" + Text(x - size) + "\" y=\"" + Text(y - size) + "\" width=\"" +
           Text(2 * size) + "\" height=\"" + Text(2 * size) + "\">";
}

// The title is the point's tooltip: the frame's number text escaped for HTML, the series and its
// value, and the flag's text when the point is flagged.
std::string PointTitle(const TrackPoint& point, const Series& series) {
    std::string title = HtmlText(Utf8(point.numberText)) + ": " + series.name + " " + Text(series.value(point.marked));
    if (point.flag != ReviewFlag::None) title += ", " + std::string(FlagText(point.flag));
    return "<title>" + title + "</title>";
}

std::string Panel(const Series& series, std::size_t panel, const std::vector<TrackPoint>& points,
                  const Geometry& geometry) {
    const std::int64_t top = geometry.PanelTop(panel);
    const std::int64_t scaleTop = ScaleTop(series, points);
    // Maps 0 to the panel's bottom and scaleTop to its top in integer units; for example top 8,
    // scaleTop 100 and value 50 give 8 + 100 − 50 = 58.
    auto y = [&](int value) { return top + PanelHeight - value * PanelHeight / scaleTop; };
    std::string svg = "<g class=\"panel\" data-series=\"" + std::string(series.name) + "\">";
    svg += "<rect class=\"plot-area\" x=\"" + Text(Left) + "\" y=\"" + Text(top) + "\" width=\"" +
           Text(geometry.PlotWidth()) + "\" height=\"" + Text(PanelHeight) + "\"/>";
    svg += "<text class=\"series-name\" x=\"6\" y=\"" + Text(top + PanelHeight / 2 + 6) + "\">" + series.name + "</text>";
    svg += "<text class=\"tick\" x=\"" + Text(Left - 4) + "\" y=\"" + Text(top + 10) + "\">" + Text(scaleTop) + "</text>";
    svg += "<text class=\"tick\" x=\"" + Text(Left - 4) + "\" y=\"" + Text(top + PanelHeight) + "\">0</text>";
    // The line runs through consecutive marked frames and breaks where one has no circle.
    std::string line;
    bool drawing = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].marked.radius == 0) {
            drawing = false;
            continue;
        }
        // M starts a new piece after a gap or at the first point, and L continues the line; each
        // step begins with a space, which substr(1) drops below.
        line += (drawing ? " L" : " M") + Text(geometry.X(i)) + " " + Text(y(series.value(points[i].marked)));
        drawing = true;
    }
    if (!line.empty()) svg += "<path class=\"line\" d=\"" + line.substr(1) + "\"/>";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TrackPoint& point = points[i];
        if (point.marked.radius == 0) continue;
        // Flagged points are drawn larger (5 against 3) and get extra classes for styling;
        // tabindex -1 keeps the many links out of the keyboard tab order.
        const bool flagged = point.flag != ReviewFlag::None;
        const std::string kind = std::string("point") + (flagged ? " flagged" : "") + (point.bySeries ? " series" : "");
        svg += "<a href=\"" + TileLink(point) + "\" tabindex=\"-1\">" +
               PointShape(kind, geometry.X(i), y(series.value(point.marked)), flagged ? 5 : 3, point.bySeries) +
               PointTitle(point, series) + (point.bySeries ? "</rect></a>" : "</circle></a>");
    }
    return svg + "</g>";
}

// Frames flagged with no circle marked have no point: a mark under the
// panels stands for each, and a row of number labels names the places.
std::string MarksAndLabels(const std::vector<TrackPoint>& points, const Geometry& geometry) {
    // Each flagged frame without a circle gets a small triangle pointing up, its apex 8 above the
    // strip's top and its base 12 wide.
    const std::int64_t top = geometry.MarksTop();
    std::string svg = "<g class=\"unmarked\">";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TrackPoint& point = points[i];
        if (point.marked.radius != 0 || point.flag == ReviewFlag::None) continue;
        const std::int64_t x = geometry.X(i);
        svg += "<a href=\"" + TileLink(point) + "\" tabindex=\"-1\"><path class=\"missed flagged\" d=\"M" + Text(x) + " " +
               Text(top - 8) + " l-6 11 h12 z\"><title>" + HtmlText(Utf8(point.numberText)) + ": " +
               std::string(FlagText(point.flag)) + "</title></path></a>";
    }
    svg += "</g><g class=\"numbers\">";
    // Labels go on every `every`-th frame, found by ceiling division as the fewest steps that span
    // 64 units: a step of 8 labels every 8th frame, and a step of 320 labels every frame.
    const std::int64_t every = std::max<std::int64_t>(1, (LabelSpacing + geometry.Step() - 1) / geometry.Step());
    for (std::size_t i = 0; i < points.size(); i += static_cast<std::size_t>(every)) {
        svg += "<text class=\"number-label\" x=\"" + Text(geometry.X(i)) + "\" y=\"" + Text(top + 20) + "\">" +
               HtmlText(Utf8(points[i].numberText)) + "</text>";
    }
    return svg + "</g>";
}

}  // namespace

// A list with no points gives an empty string; otherwise the panels are drawn in AllSeries order,
// each at its own top, and the marks and labels are added last.
std::string TrackPlot(const std::vector<TrackPoint>& points) {
    if (points.empty()) return "";
    const Geometry geometry(points.size());
    std::string svg = "<svg id=\"track\" width=\"" + Text(geometry.Width()) +
                      "\" height=\"" + Text(geometry.Height()) + "\" viewBox=\"0 0 " + Text(geometry.Width()) + " " +
                      Text(geometry.Height()) + "\" aria-label=\"Centre x, centre y and radius of the "
                      "marked circles against the frame number\">";
    for (std::size_t panel = 0; panel < std::size(AllSeries); ++panel) {
        svg += Panel(AllSeries[panel], panel, points, geometry);
    }
    return svg + MarksAndLabels(points, geometry) + "</svg>";
}

}  // namespace zunar::frames
