// What a completed marking leaves behind, and the way back through it: each
// release, keyboard change or accepted suggestion is one step that undo takes
// back and redo brings again, as far back as the frame's load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/trailer_circle.h"

namespace zunar {

// What the X, Y and R boxes show: a number each, or nothing (an empty box).
struct BoxNumbers {
    std::optional<long> circleX;
    std::optional<long> circleY;
    std::optional<long> radius;

    bool operator==(const BoxNumbers&) const = default;
};

// Everything a marking changes that the user can see or save: the trailer,
// the centre and radius, Save's state, the X, Y and R boxes, whether a circle
// has been marked since the load (and so is drawn on the picture), and
// whether the frame's suggested circle is still offered.
struct MarkingSnapshot {
    TrailerCircle trailer;  // centre X, centre Y, radius as the file records them
    float centreX = 0.0f;
    float centreY = 0.0f;
    std::uint8_t radius = 0;
    bool saveEnabled = false;
    BoxNumbers boxes;
    bool circleMarked = false;
    bool suggestionShown = false;
    bool accepted = false;  // the circle marked is the suggestion, taken as it was

    bool operator==(const MarkingSnapshot&) const = default;
};

// A line of snapshots with a place in it: the first is the state after the
// load, each later one the state after a completed marking.
class MarkingHistory {
public:
    MarkingHistory() : steps_(1) {}

    // A new frame (or start-up): the history is this one state and nothing else.
    void Start(const MarkingSnapshot& loaded);
    // A completed marking; whatever had been undone can no longer be redone.
    void Record(const MarkingSnapshot& marked);

    bool CanUndo() const { return place_ > 0; }
    bool CanRedo() const { return place_ + 1 < steps_.size(); }
    // The state to show after stepping back or forward; the present one when
    // there is no step to take.
    const MarkingSnapshot& Undo();
    const MarkingSnapshot& Redo();
    const MarkingSnapshot& Present() const { return steps_[place_]; }

private:
    std::vector<MarkingSnapshot> steps_;
    std::size_t place_ = 0;
};

}  // namespace zunar
