// The journal of who marked what (zunar-marks.csv, written by both programs
// at every save), read back for the review: how each output was made.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/frame_file.h"
#include "frame/trailer_circle.h"

namespace zunar::frames {

enum class MadeBy { Unknown, Hand, Accepted, Series };

// "by hand", "accepted", "by the series", "unknown".
std::string_view MadeByText(MadeBy made);
// "hand", "accepted", "series", "unknown": for classes and data attributes.
std::string_view MadeByKey(MadeBy made);

// The rows of a CSV text (RFC 4180: fields quoted where they hold a comma,
// quote or line break, a quote doubled inside; CR LF or LF line ends).
std::vector<std::vector<std::string>> CsvRows(std::string_view text);

struct JournalMark {
    MadeBy made = MadeBy::Unknown;
    TrailerCircle circle;  // radius 0: saved without a circle
};

// The last row for each output file name (UTF-8), from the journal's text:
// the save that made the file as it stands. Rows that are not the journal's
// shape are passed over.
class MarksJournal {
public:
    MarksJournal() = default;
    explicit MarksJournal(std::string_view text);

    // How the output named `outputUtf8` with the trailer `saved` was made:
    // unknown unless its last row records that very circle.
    MadeBy MadeOf(const std::string& outputUtf8, const TrailerCircle& saved) const;

private:
    std::unordered_map<std::string, JournalMark> lastByOutput_;
};

// The journal of `folder`, or an empty one where there is none or it
// cannot be read.
MarksJournal ReadMarksJournal(const NameText& folder);

}  // namespace zunar::frames
