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

// What the finder weighed for the best circle of its last search (near the
// prior when that answered, else the whole frame): for tuning and tests.
struct FinderDiagnosis {
    bool weighed = false;  // false: no candidate circle at all
    double x = 0.0, y = 0.0, radius = 0.0;
    double clarity = 0.0;       // summed rim contrast against noise
    double coverage = 0.0;      // share of the visible rim present
    double roundness = 0.0;     // spread of the rim about the circle, pixels
    double lobes = 0.0;         // largest two-, three- or four-fold ripple of the rim, pixels
    double uncertainty = 0.0;   // the fit's own standard deviation of centre or radius, pixels
    double twist = 0.0;         // largest two-, three- or four-fold turn of the rim's direction, radians
    double visibleShare = 0.0;  // share of the rim inside the frame
    double lead = 0.0;          // evidence over the next different circle's (0: none)
    double confidence = 0.0;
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

    const FinderDiagnosis& LastDiagnosis() const;

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace zunar
