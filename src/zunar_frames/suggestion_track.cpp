/*
 * Each frame's suggested circle becomes the next search's prior, but only with tracking on and a
 * suggestion found.
 */
#include "zunar_frames/suggestion_track.h"

namespace zunar::frames {

FinderAnswer SuggestionTrack::Next(const FrameData& frame) {
    FinderAnswer answer = finder_.Find(frame, prior_);
    prior_.reset();
    if (track_ && answer.suggestion) prior_ = answer.suggestion->circle;
    return answer;
}

}  // namespace zunar::frames
