// What the session asks of the circle finder: for a frame, and the circle of
// a neighbouring frame when there is one, the circle to propose and how sure
// the finder is of it, or nothing. The programs wire the finder in; the
// session's tests answer with circles of their own.
#pragma once

#include <optional>

#include "frame/frame_data.h"
#include "frame/trailer_circle.h"

namespace zunar {

struct Suggestion {
    TrailerCircle circle;
    double confidence = 0.0;  // 0 to 1: how sure the finder is
    bool nearPrior = false;   // found by the search near the prior

    bool operator==(const Suggestion&) const = default;
};

class Suggester {
public:
    virtual ~Suggester() = default;
    virtual std::optional<Suggestion> Suggest(const FrameData& frame, const std::optional<TrailerCircle>& prior) = 0;

protected:
    Suggester() = default;
    Suggester(const Suggester&) = default;
    Suggester& operator=(const Suggester&) = default;
};

}  // namespace zunar
