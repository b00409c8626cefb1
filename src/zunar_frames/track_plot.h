// The track of a series as an inline SVG: x, y and r of every marked circle
// against the frame's place in the series (natural order of its number), one
// panel each. An object moves smoothly from frame to frame, so a jump in the
// track is where a person looks first; flagged frames are marked, outputs
// the series made are drawn apart from a person's, and every point links to
// its frame's tile.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frame/frame_file.h"
#include "frame/trailer_circle.h"
#include "zunar_frames/review_flags.h"

namespace zunar::frames {

struct TrackPoint {
    std::size_t tileNumber = 0;  // the tile's id is "frame-" + this
    NameText numberText;
    TrailerCircle marked;        // radius 0: no circle marked
    ReviewFlag flag = ReviewFlag::None;
    bool bySeries = false;       // the output was made by the series command, no person looking
};

// Nothing for a series without frames.
std::string TrackPlot(const std::vector<TrackPoint>& points);

}  // namespace zunar::frames
