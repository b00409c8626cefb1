// The circles and suggest tables as text: CSV (RFC 4180: CRLF line ends,
// fields quoted where they hold a comma, quote or line break) or JSON, both
// UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zunar_frames/frame_rows.h"
#include "zunar_frames/suggestion_track.h"

namespace zunar::frames {

std::string_view StateText(FrameState state);

std::string JsonString(std::string_view utf8);

// Header line first, then one line per row, each ending in CR LF.
std::string CsvHeader();
std::string CsvLine(const FrameRow& row);

// An array of one object per row; the rows are written one object a line.
std::string JsonOpening();
std::string JsonLine(const FrameRow& row, bool first);
std::string JsonClosing(bool empty);

// The suggest table: centre, radius and confidence empty (null in JSON)
// where the frame has no suggestion; whether the search near the previous
// frame's suggestion found it, as yes or no (true or false).
std::string SuggestionCsvHeader();
std::string SuggestionCsvLine(const SuggestionRow& row);
std::string SuggestionJsonLine(const SuggestionRow& row, bool first);

}  // namespace zunar::frames
