// One row per frame file: what the window would load from it (the trailer's
// centre and radius), whether it carries a circle, and whether the frame has
// been saved under its output name beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "frame/frame_data.h"
#include "zunar_frames/frame_listing.h"

namespace zunar::frames {

enum class FrameState { Circle, NoCircle, WrongLength };

struct FrameRow {
    NameText name;
    NameText numberText;
    std::uint64_t length = 0;
    int centreX = 0;
    int centreY = 0;
    int radius = 0;
    FrameState state = FrameState::NoCircle;
    NameText outputName;  // empty when no output file stands beside it
};

// The names of a listing, to ask whether an output exists without asking
// the system again for every file.
using NameSet = std::unordered_set<NameText>;
NameSet NamesOf(const std::vector<ListedFile>& files);

// Reads one listed file into `frame` and describes it. On failure the
// returned row is empty and `failure` holds the message for the user.
std::optional<FrameRow> ReadFrameRow(const NameText& folder, const ListedFile& file, const NameSet& names,
                                     FrameData& frame, FileOutcome& failure);

}  // namespace zunar::frames
