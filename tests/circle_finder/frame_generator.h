// Frames with a known circle, made from a seed: the circle finder's test set.
// Each frame is drawn in continuous coordinates (pixel centres at whole
// numbers), with soft edges, slightly imperfect circles, lighting, texture,
// blur and noise, then stored as the camera stores it: a luma sample per
// pixel and one Cb and one Cr per pair of pixels. The truth is the circle a
// careful marking would record: the drawn centre and radius rounded to whole
// pixels (a ring's radius is its stroke's middle).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame_data.h"
#include "frame/trailer_circle.h"

namespace zunar::testing {

enum class Category {
    Clean,       // one disc, fully inside, mild noise
    Small,       // radius 2 to 6
    Large,       // radius 30 to 60, mostly beyond the frame
    CutOff,      // crossing the frame's edge, centre inside
    Distractor,  // a weaker second disc beside the real one
    Lighting,    // uneven lighting and vignetting
    Noisy,       // strong noise, contrast 5 to 12 times it
    Blurred,     // out of focus
    Textured,    // on a textured background
    Ring,        // a ring, not a disc
    Weak,        // contrast 2 to 5 times the noise
    Colour,      // differs in Cb/Cr only, not in brightness
    Empty,       // no circle: noise, texture, rectangles, ellipses
    Tracked,     // a frame of a moving sequence, searched with the last circle as prior
    Gap,         // a frame of a sequence where the object is absent, searched with the last circle as prior
};
inline constexpr int CategoryCount = 15;

std::string CategoryName(Category category);

struct GeneratedFrame {
    FrameData frame{};
    Category category = Category::Clean;
    int number = 0;                      // within its category, from 0
    std::optional<TrailerCircle> truth;  // nothing: no circle in the frame
    std::optional<TrailerCircle> prior;  // the circle of the sequence's last frame that had one
};

struct SetSize {
    int perCategory = 60;  // frames for each single-frame category with a circle
    int empty = 320;
    int sequences = 12;
    int sequenceLength = 30;
};

std::vector<GeneratedFrame> MakeTestSet(std::uint64_t seed, const SetSize& size);

// The seed the finder was tuned on, and the one the tests assert on.
inline constexpr std::uint64_t TuningSeed = 20261213;
inline constexpr std::uint64_t CheckingSeed = 77031;

}  // namespace zunar::testing
