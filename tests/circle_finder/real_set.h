// The circle finder's real test set: frames rendered and cut from
// photographs by scripts/make_finder_real_set.py, kept in real_set/ beside
// this file with their truth. Each frame belongs to the tuning or the
// checking half by its source picture.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "circle_finder/finder_scoring.h"

namespace zunar::testing {

enum class RealSplit { Tuning, Checking };

struct RealFrame {
    FrameData frame{};
    int number = 0;
    std::string category;
    std::string source;                  // the picture the frame was rendered on or cut from
    RealSplit split = RealSplit::Tuning;
    std::optional<TrailerCircle> truth;  // nothing: no round object in the frame
    std::optional<TrailerCircle> prior;  // the circle of the sequence's previous frame
};

// The whole set from its folder; empty when the folder cannot be read.
std::vector<RealFrame> LoadRealSet(const std::string& folder);

// The folder the tests and tools read: real_set/ beside these sources.
std::string RealSetFolder();

using RealTally = std::map<std::string, CategoryTally>;

// Hits and wrong suggestions per category over the frames of one half; also
// grades every suggestion into `graded` when it is given.
RealTally ScoreRealSet(CircleFinder& finder, const std::vector<RealFrame>& set, RealSplit split,
                       std::vector<GradedSuggestion>* graded = nullptr);

std::string DescribeRealTally(const RealTally& tally);

}  // namespace zunar::testing
