// The circle being marked on the frame shown: the pointer's press, drag and
// release, Escape, the keyboard's nudges and first circle, an accepted
// suggestion, and undo and redo over all of them. It keeps the values that
// the boxes, Save and the picture show, and writes the frame's trailer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/frame_data.h"
#include "frame/trailer_circle.h"
#include "session/circle_marking.h"
#include "session/keyboard_marking.h"
#include "session/marking_history.h"

namespace zunar {

// A circle drawn over the picture: one the user marked (or is dragging out),
// or the one the program suggests.
struct Overlay {
    enum class Kind { Marked, Suggested };
    Kind kind = Kind::Marked;
    TrailerCircle circle;

    bool operator==(const Overlay&) const = default;
};

class CircleEditor {
public:
    // The trailer the editor writes is `frame`'s own.
    explicit CircleEditor(FrameData& frame) : frame_(frame) {}

    // A new frame, or none: nothing marked, nothing to undo. Save starts as
    // the caller says (a loaded frame without a circle may be saved at once).
    // `suggestion` is the circle offered for this frame, if any.
    void Start(bool saveEnabled, const std::optional<TrailerCircle>& suggestion);

    // The pointer, in frame pixels. A press outside the frame is ignored: it
    // happens only while another button holds the pointer, and cannot be a centre.
    void Press(PointerAt at);
    void Move(PointerAt at);
    void Release(PointerAt at);
    // The pointer was taken away mid-drag: the drag ends where it was last seen.
    void ReleaseWhereLastSeen();

    // Escape: a drag under way is called off, back to before its press; with
    // no drag, the suggestion is put away. True when something changed.
    bool Escape();

    // The keys change only a circle already marked since the load, and never
    // one that the pointer is still dragging out.
    void Nudge(Nudge nudge, int steps = 1);
    // Space: a first circle in the frame's middle, when none is marked yet.
    void MarkFirst();
    // A new suggestion for the frame shown (or none), offered unless a circle
    // is marked or being marked already.
    void Offer(const std::optional<TrailerCircle>& suggestion);
    // Takes the suggestion as if it had been marked; false when none is offered.
    bool AcceptSuggestion();
    // A mark kept from an earlier visit to this frame, marked again as one step.
    void RestoreDraft(const TrailerCircle& circle) { Mark(circle); }

    // Undo and redo wait for a drag to end: a drag under way is no step yet.
    void Undo();
    void Redo();

    bool Marking() const { return marking_; }
    bool SaveEnabled() const { return state_.saveEnabled; }
    const BoxNumbers& Boxes() const { return state_.boxes; }
    bool CircleMarked() const { return state_.circleMarked; }
    // The circle marked is the suggestion, accepted and not changed since.
    bool Accepted() const { return state_.circleMarked && state_.accepted; }
    std::uint8_t Radius() const { return state_.radius; }
    // The centre of the last press or keyboard mark, as the trailer rounds it.
    TrailerCircle Centre() const;
    // The suggestion while it is still offered.
    std::optional<TrailerCircle> OfferedSuggestion() const;
    // What is drawn over the frame, in drawing order.
    std::vector<Overlay> Overlays() const;

private:
    void Mark(const TrailerCircle& circle, bool accepted = false);  // as a release at these values
    void Restore(const MarkingSnapshot& snapshot);
    void WriteTrailer(const TrailerCircle& circle);
    int RadiusTo(PointerAt at) const;

    FrameData& frame_;
    MarkingSnapshot state_;          // the trailer in it is kept equal to the frame's
    MarkingHistory history_;
    MarkingSnapshot beforePress_;    // what Escape brings back during a drag
    std::optional<TrailerCircle> suggestion_;
    bool marking_ = false;
    PointerAt last_;                 // where the pointer was last reported while marking
    // The rubber band of the last move: it stays on the picture after a
    // release elsewhere, until the next wipe.
    std::optional<int> rubberRadius_;
};

}  // namespace zunar
