// The commands, each a plain function of its parsed arguments that
// returns the process's exit status.
#pragma once

#include "zunar_frames/command_line.h"
#include "zunar_frames/console.h"

namespace zunar::frames {

int RunCircles(const Arguments& arguments, Console& console);
int RunPng(const Arguments& arguments, Console& console);
int RunReview(const Arguments& arguments, Console& console);
int RunSuggest(const Arguments& arguments, Console& console);

// Parses the words after the program's name and runs the command they name.
int RunTool(const std::vector<NameText>& words, Console& console);

}  // namespace zunar::frames
