// The review page: one self-contained HTML file (pictures inline as data
// URLs, style and script inline) showing every frame of a folder as a tile
// with its circle, for a person to check a series at a glance.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zunar_frames/frame_listing.h"
#include "zunar_frames/frame_rows.h"

namespace zunar::frames {

// A frame file and, when the frame was saved, its output beside it. Outputs
// are names too ("zunar07.bin" is also the input of the text "07"), so a
// file is taken as an output only when its input is itself a tile; shorter
// texts are settled first, so every file lands in exactly one tile.
struct TileFiles {
    ListedFile input;
    std::optional<ListedFile> output;
};
std::vector<TileFiles> PairTiles(const std::vector<ListedFile>& files);

struct Tile {
    FrameRow input;            // the frame shown
    std::string pictureBase64; // its PNG at one pixel a frame pixel
    int centreX = 0;           // the circle shown: the output's when saved
    int centreY = 0;
    int radius = 0;
    NameText circleFrom;       // the output's name when its circle is shown
};

std::string Base64(std::string_view bytes);
std::string HtmlText(std::string_view utf8);

std::string TileHtml(const Tile& tile, std::size_t index);

struct ReviewCounts {
    std::size_t frames = 0;
    std::size_t withCircle = 0;
    std::size_t withoutCircle = 0;
    std::size_t wrongLength = 0;
};
void CountTile(const Tile& tile, ReviewCounts& counts);

std::string ReviewPage(std::string_view folderUtf8, const ReviewCounts& counts, std::string_view tilesHtml);

}  // namespace zunar::frames
