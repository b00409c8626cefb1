// The circle a frame records in its trailer: centre column, centre row and
// radius, as whole pixels. A radius of 0 means the frame carries no circle.
#pragma once

#include "frame/frame_data.h"

namespace zunar {

struct TrailerCircle {
    int x = 0;
    int y = 0;
    int radius = 0;

    friend bool operator==(const TrailerCircle&, const TrailerCircle&) = default;
};

inline TrailerCircle TrailerOf(const FrameData& frame) {
    return TrailerCircle{frame[TrailerCentreX], frame[TrailerCentreY], frame[TrailerRadius]};
}

}  // namespace zunar
