// Finds the one round object in a frame and proposes it as the circle to
// mark: centre and radius as a press and release would record them, with a
// confidence, or nothing when no circle is clear enough to propose. A wrong
// proposal costs the user more than none, so doubt gives nothing.
#pragma once

#include <memory>
#include <optional>

#include "frame/frame_data.h"
#include "frame/trailer_circle.h"

namespace zunar {

struct CircleSuggestion {
    TrailerCircle circle;      // centre x, centre y, radius in whole pixels
    double confidence = 0.0;   // 0 to 1; only confident circles are returned at all
};

struct FinderAnswer {
    std::optional<CircleSuggestion> suggestion;  // nothing: no confident circle
    bool usedPrior = false;                      // the answer came from the search near the prior
};

// Holds its working memory, made once, so that finding allocates nothing.
class CircleFinder {
public:
    CircleFinder();
    ~CircleFinder();
    CircleFinder(const CircleFinder&) = delete;
    CircleFinder& operator=(const CircleFinder&) = delete;

    // `prior` (the circle marked on a neighbouring frame) narrows the search
    // but never hides a confident circle elsewhere: when nothing near it
    // passes, the whole frame is searched as without a prior.
    FinderAnswer Find(const FrameData& frame, const std::optional<TrailerCircle>& prior = std::nullopt);

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace zunar
