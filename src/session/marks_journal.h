// The journal of who marked what: every save, by either program, adds one
// row to zunar-marks.csv in the frame folder, because a frame's three-byte
// trailer cannot say whether a person or the series command made it, and a
// reviewer must know which outputs no person has looked at.
//
// The rows are CSV (RFC 4180: CR LF line ends, a field quoted where it holds
// a comma, quote or line break), UTF-8, header first:
//   time,input,output,x,y,r,how,confidence
// time is the local time with its offset ("2026-12-13T10:15:00+01:00"); x, y
// and r are empty for an output without a circle; how is hand, accepted or
// series; confidence (from 0 to 1 in thousandths) is empty for hand.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "frame/trailer_circle.h"
#include "session/frame_store.h"

namespace zunar {

// Never a frame file's name: frame files end in ".bin".
inline constexpr std::wstring_view JournalFileName = L"zunar-marks.csv";

enum class MarkedBy { Hand, Accepted, Series };

std::string_view MarkedByText(MarkedBy how);

struct JournalEntry {
    std::wstring inputName;   // the frame's file, without the folder
    std::wstring outputName;  // the file saved
    std::optional<TrailerCircle> circle;  // none, or a radius of 0: saved without a circle
    MarkedBy how = MarkedBy::Hand;
    std::optional<double> confidence;  // the suggestion's; never written for hand
};

std::string JournalHeader();
std::string JournalRow(const JournalEntry& entry, std::string_view time);

// "2026-12-13T10:15:00+01:00": the local time of `moment` with the local
// offset from UTC at that moment.
std::string LocalTimeText(std::time_t moment);

// A fraction from 0 to 1 in thousandths, "0.875": the same text on every
// system and in every locale.
std::string ThousandthsText(double fraction);

// A CSV field as RFC 4180 has it: quoted, quotes doubled, where it holds a
// comma, quote or line break.
std::string CsvField(std::string_view text);

// Adds the entry's row, stamped now, to the journal of `folder`, in one
// write. A journal that cannot be written must not fail the save it records:
// the answer is then the message for the status line, else nothing.
std::optional<std::wstring> RecordSave(FrameStore& store, const std::wstring& folder, const JournalEntry& entry);

}  // namespace zunar
