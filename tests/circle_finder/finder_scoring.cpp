/*
 * Scores the circle finder against frames whose truth is known, and turns the counts into text.
 * ScoreFinder runs the finder on each generated frame and passes each answer to CountAnswer.
 * CountAnswer adds the answer to its category's tally and, when a list is given, records each
 * suggestion's confidence with whether it hit. DescribeTally and MissedFrames print those tallies.
 * DescribeCalibration groups the recorded suggestions into confidence bands and uses
 * CountWrongAtBar to count the wrong ones at or above each band's floor.
 */
#include "circle_finder/finder_scoring.h"

#include <cstdio>
#include <cstdlib>

namespace zunar::testing {

// A hit lets x, y and radius each be off by at most 1 either way: truth 10,10,5 accepts 11,9,6 but
// not 12,10,5.
bool IsHit(const TrailerCircle& found, const TrailerCircle& truth) {
    return std::abs(found.x - truth.x) <= 1 && std::abs(found.y - truth.y) <= 1 &&
           std::abs(found.radius - truth.radius) <= 1;
}

void CountAnswer(const FinderAnswer& answer, const std::optional<TrailerCircle>& truth, int number,
                 CategoryTally& t, std::vector<GradedSuggestion>* graded) {
    ++t.frames;
    if (answer.usedPrior) ++t.fromPrior;
    const bool suggested = answer.suggestion.has_value();
    const bool hit = suggested && truth && IsHit(answer.suggestion->circle, *truth);
    if (hit) ++t.hits;
    if (suggested && !hit) ++t.wrong;
    // With a circle present, the frame is missed unless it was hit; with none, it is missed only
    // if something was suggested, so an empty answer on an empty frame counts as right.
    if (truth ? !hit : suggested) t.missed.push_back(number);
    // Only suggestions are graded, since an empty answer has no confidence.
    if (suggested && graded != nullptr) graded->push_back(GradedSuggestion{answer.suggestion->confidence, hit});
}

Tally ScoreFinder(CircleFinder& finder, const std::vector<GeneratedFrame>& set, std::vector<GradedSuggestion>* graded) {
    Tally tally{};
    for (const GeneratedFrame& g : set) {
        CountAnswer(finder.Find(g.frame, g.prior), g.truth, g.number, tally[static_cast<std::size_t>(g.category)],
                    graded);
    }
    return tally;
}

WrongAtBar CountWrongAtBar(const std::vector<GradedSuggestion>& graded, double bar) {
    WrongAtBar count;
    for (const GradedSuggestion& g : graded) {
        if (g.confidence < bar) continue;
        ++count.suggestions;
        if (!g.hit) ++count.wrong;
    }
    return count;
}

std::string DescribeCalibration(const std::vector<GradedSuggestion>& graded) {
    struct Band {
        double low, high;  // [low, high); the last band is exactly 1
        const char* name;
    };
    const Band bands[] = {{0.5, 0.6, "0.5-0.6"}, {0.6, 0.7, "0.6-0.7"}, {0.7, 0.8, "0.7-0.8"},
                          {0.8, 0.9, "0.8-0.9"}, {0.9, 1.0, "0.9-1.0"}, {1.0, 2.0, "1      "}};
    std::string text = "confidence  suggestions  hit rate  wrong at or above\n";
    char line[160];
    for (const Band& band : bands) {
        int suggestions = 0, hits = 0;
        for (const GradedSuggestion& g : graded) {
            // A confidence below 0.5 falls into no band.
            if (g.confidence < band.low || g.confidence >= band.high) continue;
            ++suggestions;
            if (g.hit) ++hits;
        }
        // The bar is the band's floor, so each line's wrong count covers its own band and every
        // band above it; the 0.8 line covers 0.8-0.9, 0.9-1.0 and 1.
        const WrongAtBar above = CountWrongAtBar(graded, band.low);
        std::snprintf(line, sizeof line, "%s     %6d      %6.1f %%  %d in %d\n", band.name, suggestions,
                      suggestions == 0 ? 0.0 : 100.0 * hits / suggestions, above.wrong, above.suggestions);
        text += line;
    }
    return text;
}

std::string DescribeTally(const Tally& tally) {
    std::string text;
    char line[160];
    for (int c = 0; c < CategoryCount; ++c) {
        const CategoryTally& t = tally[static_cast<std::size_t>(c)];
        // Categories without frames are left out of the report.
        if (t.frames == 0) continue;
        std::snprintf(line, sizeof line, "%-12s frames %4d  hit %6.1f %%  wrong %5.1f %%  near prior %4d\n",
                      CategoryName(static_cast<Category>(c)).c_str(), t.frames, 100.0 * t.HitRate(),
                      100.0 * t.WrongRate(), t.fromPrior);
        text += line;
    }
    return text;
}

std::string MissedFrames(Category category, const CategoryTally& tally) {
    std::string text = CategoryName(category) + ": frames";
    // Missed frames 3 and 7 give "<name>: frames 3, 7".
    for (std::size_t i = 0; i < tally.missed.size(); ++i) text += (i == 0 ? " " : ", ") + std::to_string(tally.missed[i]);
    return text;
}

}  // namespace zunar::testing
