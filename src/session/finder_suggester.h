// The circle finder as the session's suggester. Its working memory is made
// when a frame first wants a suggestion, not when the program starts, which
// wants neither the time nor the memory.
#pragma once

#include <memory>

#include "session/suggester.h"

namespace zunar {

class CircleFinder;

class FinderSuggester final : public Suggester {
public:
    FinderSuggester();
    ~FinderSuggester() override;
    FinderSuggester(const FinderSuggester&) = delete;
    FinderSuggester& operator=(const FinderSuggester&) = delete;

    std::optional<Suggestion> Suggest(const FrameData& frame, const std::optional<TrailerCircle>& prior) override;

private:
    std::unique_ptr<CircleFinder> finder_;
};

}  // namespace zunar
