#include "session/circle_editor.h"

#include "session/circle_marking.h"

namespace zunar {

void CircleEditor::Start(bool saveEnabled, const std::optional<TrailerCircle>& suggestion) {
    marking_ = false;
    rubberRadius_.reset();
    suggestion_ = suggestion;
    state_.trailer = TrailerOf(frame_);
    state_.saveEnabled = saveEnabled;
    state_.circleMarked = false;  // a loaded frame's own circle is not drawn and not nudged
    state_.suggestionShown = suggestion.has_value();
    history_.Start(state_);
    beforePress_ = state_;  // a drag that goes on over a load is called off to the load
}

void CircleEditor::Press(PointerAt at) {
    const bool inside = at.x >= 0.0f && at.x < static_cast<float>(FrameWidth) && at.y >= 0.0f &&
                        at.y < static_cast<float>(FrameHeight);
    if (!inside) return;
    if (!marking_) beforePress_ = state_;
    state_.centreX = at.x;
    state_.centreY = at.y;
    state_.boxes.circleX = static_cast<long>(at.x);
    state_.boxes.circleY = static_cast<long>(at.y);
    WriteTrailer(TrailerCircle{});  // the frame carries no circle while the press lasts
    state_.saveEnabled = false;
    state_.circleMarked = false;  // the press wipes the picture
    state_.suggestionShown = false;
    marking_ = true;
    last_ = at;
    rubberRadius_.reset();
}

void CircleEditor::Move(PointerAt at) {
    if (!marking_) {
        state_.boxes.circleX = static_cast<long>(at.x);
        state_.boxes.circleY = static_cast<long>(at.y);
        return;
    }
    last_ = at;
    rubberRadius_ = RadiusTo(at);
    state_.boxes.radius = *rubberRadius_;
}

// Only a press on the picture starts a drag, so only its release ends one.
void CircleEditor::Release(PointerAt at) {
    if (!marking_) return;
    state_.radius = static_cast<std::uint8_t>(RadiusTo(at));
    const TrailerCircle centre = Centre();
    WriteTrailer(TrailerCircle{centre.x, centre.y, state_.radius});
    state_.boxes.radius = state_.radius;
    marking_ = false;
    state_.saveEnabled = true;
    state_.circleMarked = true;
    state_.accepted = false;
    history_.Record(state_);
}

void CircleEditor::ReleaseWhereLastSeen() { Release(last_); }

bool CircleEditor::Escape() {
    if (marking_) {
        marking_ = false;
        Restore(beforePress_);
        return true;
    }
    if (!state_.suggestionShown) return false;
    state_.suggestionShown = false;  // put away, not undone: nothing was marked
    return true;
}

void CircleEditor::Nudge(zunar::Nudge nudge, int steps) {
    if (marking_ || !state_.circleMarked) return;
    const TrailerCircle centre = Centre();
    const TrailerCircle now{centre.x, centre.y, state_.radius};
    const TrailerCircle next = Nudged(now, nudge, steps);
    if (next != now) Mark(next);
}

void CircleEditor::MarkFirst() {
    if (marking_ || state_.circleMarked) return;
    Mark(FirstKeyedCircle);
}

void CircleEditor::Offer(const std::optional<TrailerCircle>& suggestion) {
    suggestion_ = suggestion;
    if (!marking_ && !state_.circleMarked) state_.suggestionShown = suggestion.has_value();
}

bool CircleEditor::AcceptSuggestion() {
    if (marking_ || !state_.suggestionShown || !suggestion_) return false;
    Mark(*suggestion_, true);
    return true;
}

void CircleEditor::Undo() {
    if (marking_ || !history_.CanUndo()) return;
    Restore(history_.Undo());
}

void CircleEditor::Redo() {
    if (marking_ || !history_.CanRedo()) return;
    Restore(history_.Redo());
}

TrailerCircle CircleEditor::Centre() const {
    return TrailerCircle{CentreByte(state_.centreX), CentreByte(state_.centreY), 0};
}

std::optional<TrailerCircle> CircleEditor::OfferedSuggestion() const {
    if (!state_.suggestionShown) return std::nullopt;
    return suggestion_;
}

std::vector<Overlay> CircleEditor::Overlays() const {
    std::vector<Overlay> overlays;
    const TrailerCircle centre = Centre();
    if (const std::optional<TrailerCircle> offered = OfferedSuggestion()) {
        overlays.push_back({Overlay::Kind::Suggested, *offered});
    }
    if (rubberRadius_) overlays.push_back({Overlay::Kind::Marked, {centre.x, centre.y, *rubberRadius_}});
    if (state_.circleMarked) overlays.push_back({Overlay::Kind::Marked, {centre.x, centre.y, state_.radius}});
    return overlays;
}

// The one way a circle is marked other than by the pointer: the trailer,
// boxes, picture and Save as a release at these values would leave them.
void CircleEditor::Mark(const TrailerCircle& circle, bool accepted) {
    state_.centreX = static_cast<float>(circle.x);
    state_.centreY = static_cast<float>(circle.y);
    state_.radius = static_cast<std::uint8_t>(circle.radius);
    WriteTrailer(circle);
    state_.boxes = BoxNumbers{circle.x, circle.y, circle.radius};
    state_.saveEnabled = true;
    state_.circleMarked = true;
    state_.suggestionShown = false;
    state_.accepted = accepted;
    rubberRadius_.reset();
    history_.Record(state_);
}

// The picture is the frame, with the circle marked since the load if there is one.
void CircleEditor::Restore(const MarkingSnapshot& snapshot) {
    state_ = snapshot;
    WriteTrailer(snapshot.trailer);
    rubberRadius_.reset();
}

void CircleEditor::WriteTrailer(const TrailerCircle& circle) {
    frame_[TrailerCentreX] = static_cast<std::uint8_t>(circle.x);
    frame_[TrailerCentreY] = static_cast<std::uint8_t>(circle.y);
    frame_[TrailerRadius] = static_cast<std::uint8_t>(circle.radius);
    state_.trailer = circle;
}

int CircleEditor::RadiusTo(PointerAt at) const {
    return RadiusFromDistance(PointerDistance(state_.centreX, state_.centreY, at.x, at.y));
}

}  // namespace zunar
