// One row per frame file: what the window would load from it (the trailer's
// centre and radius), whether it carries a circle, and whether the frame has
// been saved under its output name beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "frame/frame_data.h"
#include "frame/frame_listing.h"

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

// The names of a listing by number text, to find a frame's output
// ("0" + its number text) without asking the system again for every file.
// An output is found by its number, so "ZUNAR07.BIN" is the output of
// "zunar7.bin" as Windows would open it when saving frame 7.
using NamesByNumber = std::unordered_map<NameText, NameText>;
NamesByNumber NamesOf(const std::vector<ListedFile>& files);

// Reads one listed file into `frame` and describes it. On failure the
// returned row is empty and `failure` holds the message for the user.
std::optional<FrameRow> ReadFrameRow(const NameText& folder, const ListedFile& file, const NamesByNumber& names,
                                     FrameData& frame, FileOutcome& failure);

}  // namespace zunar::frames
