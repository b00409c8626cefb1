/*
 * Loads a recorded frame set from a folder in which index.csv has a header and then one line per
 * frame, and frames.bin holds the frames' raw bytes back to back in the same order. A missing
 * file, a line without ten fields or a short read yields an empty set. ScoreRealSet runs the
 * finder over one split with each frame's recorded prior. It counts answers into a tally keyed by
 * the category text, which DescribeRealTally prints one line per category.
 */
#include "circle_finder/real_set.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace zunar::testing {
namespace {

// Splits on every comma, with no quoting, so a field cannot contain a comma.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    return fields;
}

std::optional<TrailerCircle> CircleOrNone(const std::string& x, const std::string& y, const std::string& radius) {
    // std::stoi throws on a field that does not start with a number, so such a field ends loading
    // with an exception rather than an empty set.
    const TrailerCircle circle{std::stoi(x), std::stoi(y), std::stoi(radius)};
    // Radius 0 marks no circle, whatever the centre fields hold.
    if (circle.radius == 0) return std::nullopt;
    return circle;
}

}  // namespace

std::string RealSetFolder() { return ZUNAR_REAL_SET_FOLDER; }

std::vector<RealFrame> LoadRealSet(const std::string& folder) {
    std::ifstream index(folder + "/index.csv");
    std::ifstream frames(folder + "/frames.bin", std::ios::binary);
    std::vector<RealFrame> set;
    std::string line;
    if (!index || !frames || !std::getline(index, line)) return set;
    // number,category,source,split,x,y,radius,prior_x,prior_y,prior_radius
    while (std::getline(index, line)) {
        const auto f = SplitFields(line);
        if (f.size() != 10) return {};
        RealFrame r;
        // Each index line consumes exactly one FrameData's worth of bytes, so the index and the
        // binary must stay in step.
        if (!frames.read(reinterpret_cast<char*>(r.frame.data()), static_cast<std::streamsize>(r.frame.size()))) {
            return {};
        }
        r.number = std::stoi(f[0]);
        r.category = f[1];
        r.source = f[2];
        // Any split text other than "check" counts as tuning.
        r.split = f[3] == "check" ? RealSplit::Checking : RealSplit::Tuning;
        r.truth = CircleOrNone(f[4], f[5], f[6]);
        r.prior = CircleOrNone(f[7], f[8], f[9]);
        set.push_back(r);
    }
    return set;
}

RealTally ScoreRealSet(CircleFinder& finder, const std::vector<RealFrame>& set, RealSplit split,
                       std::vector<GradedSuggestion>* graded) {
    RealTally tally;
    for (const RealFrame& r : set) {
        if (r.split != split) continue;
        CountAnswer(finder.Find(r.frame, r.prior), r.truth, r.number, tally[r.category], graded);
    }
    return tally;
}

std::string DescribeRealTally(const RealTally& tally) {
    std::string text;
    char line[160];
    for (const auto& [category, t] : tally) {
        std::snprintf(line, sizeof line, "%-12s frames %4d  hit %6.1f %%  wrong %5.1f %%  near prior %4d\n",
                      category.c_str(), t.frames, 100.0 * t.HitRate(), 100.0 * t.WrongRate(), t.fromPrior);
        text += line;
    }
    return text;
}

}  // namespace zunar::testing
