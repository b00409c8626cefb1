// The circle suggested for each frame of a series, frame after frame. With
// tracking, each frame is searched first near the previous frame's
// suggestion, as a person marking a moving object would look; after a frame
// with no suggestion (or one that could not be read), the next is searched
// afresh. The finder never hides a confident circle elsewhere either way.
#pragma once

#include <optional>

#include "circle_finder/circle_finder.h"
#include "frame/frame_file.h"

namespace zunar::frames {

class SuggestionTrack {
public:
    explicit SuggestionTrack(bool track) : track_(track) {}

    FinderAnswer Next(const FrameData& frame);
    // A frame in the series that has no suggestion to pass on.
    void Skip() { prior_.reset(); }

private:
    CircleFinder finder_;
    bool track_;
    std::optional<TrailerCircle> prior_;
};

// One row of the suggest table: a frame and what the finder said of it.
struct SuggestionRow {
    NameText name;
    NameText numberText;
    FinderAnswer answer;
};

}  // namespace zunar::frames
