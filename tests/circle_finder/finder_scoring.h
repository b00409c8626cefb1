// Runs the circle finder over a generated test set and counts, per category,
// hits (centre x, centre y and radius each within a pixel of the truth),
// wrong suggestions (confident but not a hit, or any suggestion on a frame
// without a circle) and the frames that missed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "circle_finder/circle_finder.h"
#include "circle_finder/frame_generator.h"

namespace zunar::testing {

bool IsHit(const TrailerCircle& found, const TrailerCircle& truth);

// One suggestion's confidence and whether it was a hit: what the
// confidence's calibration is made of.
struct GradedSuggestion {
    double confidence = 0.0;
    bool hit = false;
};

struct CategoryTally {
    int frames = 0;
    int hits = 0;
    int wrong = 0;             // suggestions that are not hits (on a frame without a circle: any suggestion)
    int fromPrior = 0;         // answers that came from the search near the prior
    std::vector<int> missed;   // frame numbers without a hit (frames with a circle) or with a suggestion (without)
    double HitRate() const { return frames == 0 ? 0.0 : static_cast<double>(hits) / frames; }
    double WrongRate() const { return frames == 0 ? 0.0 : static_cast<double>(wrong) / frames; }
};

using Tally = std::array<CategoryTally, CategoryCount>;

// Counts one answer on a frame of the given truth (nothing: no circle) into
// the tally, and its suggestion, if any, into `graded` when that is given.
void CountAnswer(const FinderAnswer& answer, const std::optional<TrailerCircle>& truth, int number,
                 CategoryTally& tally, std::vector<GradedSuggestion>* graded);

// Also grades every suggestion into `graded` when it is given.
Tally ScoreFinder(CircleFinder& finder, const std::vector<GeneratedFrame>& set,
                  std::vector<GradedSuggestion>* graded = nullptr);

// One line per category: frames, hit rate, wrong rate.
std::string DescribeTally(const Tally& tally);

// "category: frames 3, 17, 40" for failure messages.
std::string MissedFrames(Category category, const CategoryTally& tally);

// The suggestions by bands of confidence (0.5-0.6, ..., 0.9-1.0, and exactly
// 1) with their hit rates, and the share wrong at or above each band's floor.
std::string DescribeCalibration(const std::vector<GradedSuggestion>& graded);

// The wrong suggestions among those at or above `bar`, and their count.
struct WrongAtBar {
    int suggestions = 0;
    int wrong = 0;
};
WrongAtBar CountWrongAtBar(const std::vector<GradedSuggestion>& graded, double bar);

}  // namespace zunar::testing
