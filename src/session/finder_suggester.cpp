/*
 * Wraps CircleFinder as a Suggester, creating it on the first Suggest and reusing it afterwards,
 * and repackages its answer as a Suggestion.
 */
#include "session/finder_suggester.h"

#include "circle_finder/circle_finder.h"

namespace zunar {

FinderSuggester::FinderSuggester() = default;
FinderSuggester::~FinderSuggester() = default;

std::optional<Suggestion> FinderSuggester::Suggest(const FrameData& frame, const std::optional<TrailerCircle>& prior) {
    if (!finder_) finder_ = std::make_unique<CircleFinder>();
    const FinderAnswer answer = finder_->Find(frame, prior);
    if (!answer.suggestion) return std::nullopt;
    return Suggestion{answer.suggestion->circle, answer.suggestion->confidence, answer.usedPrior};
}

}  // namespace zunar
