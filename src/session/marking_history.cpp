/*
 * Keeps a line of marking snapshots and a place in it, and Record cuts off every step after that
 * place before appending the new one.
 */
#include "session/marking_history.h"

namespace zunar {

void MarkingHistory::Start(const MarkingSnapshot& loaded) {
    steps_.assign(1, loaded);
    place_ = 0;
}

void MarkingHistory::Record(const MarkingSnapshot& marked) {
    steps_.resize(place_ + 1);
    steps_.push_back(marked);
    ++place_;
}

const MarkingSnapshot& MarkingHistory::Undo() {
    if (CanUndo()) --place_;
    return steps_[place_];
}

const MarkingSnapshot& MarkingHistory::Redo() {
    if (CanRedo()) ++place_;
    return steps_[place_];
}

}  // namespace zunar
