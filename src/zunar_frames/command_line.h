// The tool's command line: a command word, then its options and operands in
// any order. Five commands and a handful of options need no argument library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circle_finder/circle_finder.h"
#include "frame/frame_file.h"

namespace zunar::frames {

enum class Command { None, Circles, Mark, Png, Review, Suggest };

struct Arguments {
    Command command = Command::None;
    bool help = false;
    bool json = false;    // circles, mark, suggest
    bool track = true;    // suggest: each frame's prior is the last frame's suggestion
    bool circle = false;  // png
    int scale = 1;        // png
    bool dryRun = false;  // mark
    double minConfidence = ConfidentThreshold;  // mark
    std::optional<NameText> output;  // png: folder; review: page file
    std::vector<NameText> operands;
    std::string error;  // why the command line cannot be run, for the user
};

Arguments ParseArguments(const std::vector<NameText>& words);

std::string HelpText(Command command);

// Exit statuses: every file done; some file failed and was reported; the
// command line or the folder could not be used at all.
inline constexpr int ExitDone = 0;
inline constexpr int ExitSomeFailed = 1;
inline constexpr int ExitUnusable = 2;

}  // namespace zunar::frames
