// zunar-frames mark: the window's series command over a folder, one table
// row per frame of what it did, a summary on standard error.
#pragma once

#include <string>

#include "session/series_command.h"
#include "zunar_frames/command_line.h"
#include "zunar_frames/console.h"

namespace zunar::frames {

// "written", "would write", "kept", "needs you", "unreadable", "not written".
std::string_view ActionText(SeriesAction action);

// Columns: file, number, action, centre_x, centre_y, radius, confidence,
// reason; empty (null in JSON) where a frame has no such value.
std::string MarkCsvHeader();
std::string MarkCsvLine(const SeriesStep& step);
std::string MarkJsonLine(const SeriesStep& step, bool first);

// "mark: 950 written, 3 kept, 45 need you, 2 unreadable" and the rest that
// happened, for standard error.
std::string MarkSummary(const SeriesCommand& command);

int RunMark(const Arguments& arguments, Console& console);

}  // namespace zunar::frames
