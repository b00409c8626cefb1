// The review page: one self-contained HTML file (pictures inline as data
// URLs, style and script inline) showing every frame of a folder as a tile
// with its marked circle and the finder's suggestion beside it, the frames
// that want a look flagged, and the track of the marked circles plotted, for
// a person to check a series at a glance.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circle_finder/circle_finder.h"
#include "frame/frame_listing.h"
#include "zunar_frames/frame_rows.h"
#include "zunar_frames/journal_reading.h"
#include "zunar_frames/review_flags.h"

namespace zunar::frames {

struct Tile {
    FrameRow input;            // the frame shown
    std::string pictureBase64; // its PNG at one pixel a frame pixel
    int centreX = 0;           // the circle shown: the output's when saved
    int centreY = 0;
    int radius = 0;
    NameText circleFrom;       // the output's name when its circle is shown
    std::optional<CircleSuggestion> suggestion;  // the finder's, on the frame shown
    std::optional<MadeBy> made;  // how the output was made, by the journal; none when not saved

    TrailerCircle Marked() const { return TrailerCircle{centreX, centreY, radius}; }
    bool BySeries() const { return made == MadeBy::Series; }
    ReviewFlag Flag() const { return FlagOf(Marked(), suggestion); }
};

std::string Base64(std::string_view bytes);
std::string HtmlText(std::string_view utf8);

std::string TileHtml(const Tile& tile, std::size_t index);

struct ReviewCounts {
    std::size_t frames = 0;
    std::size_t withCircle = 0;
    std::size_t withoutCircle = 0;
    std::size_t wrongLength = 0;
    std::size_t flagged = 0;
    // Saved outputs by how the journal says they were made.
    std::size_t byHand = 0;
    std::size_t accepted = 0;
    std::size_t bySeries = 0;
    std::size_t unknown = 0;
};
void CountTile(const Tile& tile, ReviewCounts& counts);

// `trackSvg` is the track plot (track_plot.h), shown above the tiles.
std::string ReviewPage(std::string_view folderUtf8, const ReviewCounts& counts, std::string_view trackSvg,
                       std::string_view tilesHtml);

}  // namespace zunar::frames
