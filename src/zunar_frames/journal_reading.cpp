/*
 * Reads a folder's marks journal and answers, for each output file, how its saved circle was made.
 * ReadMarksJournal loads the file's bytes, CsvRows splits them into fields, and the MarksJournal
 * constructor keeps the last usable row per output name. MadeOf then checks that row against the
 * trailer actually on disk. The Ways table is the one place that pairs each MadeBy with its
 * journal word and its page words.
 */
#include "zunar_frames/journal_reading.h"

#include <algorithm>
#include <cstdint>

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "frame/name_text.h"
#include "frame/platform_file.h"

namespace zunar::frames {
namespace {

// Field positions in a journal row. Columns comes last, so it is the count of fields (eight), and
// the constructor requires exactly that many.
enum Column { Time, Input, Output, X, Y, R, How, Confidence, Columns };

struct MadeByWords {
    MadeBy made;
    std::string_view key;   // the journal's word for it, and the page's class
    std::string_view text;  // the page's words
};
// Unknown stands first so that Words can fall back to Ways[0] for any value not listed.
constexpr MadeByWords Ways[] = {{MadeBy::Unknown, "unknown", "unknown"},
                                {MadeBy::Hand, "hand", "by hand"},
                                {MadeBy::Accepted, "accepted", "accepted"},
                                {MadeBy::Series, "series", "by the series"}};

const MadeByWords& Words(MadeBy made) {
    for (const MadeByWords& way : Ways) {
        if (way.made == made) return way;
    }
    return Ways[0];
}

// The journal knows the three ways a person or the program saves.
std::optional<MadeBy> MadeByNamed(const std::string& how) {
    for (const MadeByWords& way : Ways) {
        // The journal word "unknown" is refused, so only hand, accepted and series rows are kept.
        if (way.key == how && way.made != MadeBy::Unknown) return way.made;
    }
    return std::nullopt;
}

// A whole number of 0 to 255, as a trailer byte holds.
std::optional<int> ByteValue(const std::string& text) {
    // At most three digits, so the value stays under 1000 before the range check. "007" reads as
    // 7, while a sign, a space or "256" is refused.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 255) return std::nullopt;
    return value;
}

std::optional<TrailerCircle> CircleOf(const std::vector<std::string>& row) {
    // All three empty is a save without a circle. If only some are empty, or any is out of range,
    // the result is nullopt and the row is dropped.
    if (row[X].empty() && row[Y].empty() && row[R].empty()) return TrailerCircle{};
    const std::optional<int> x = ByteValue(row[X]);
    const std::optional<int> y = ByteValue(row[Y]);
    const std::optional<int> r = ByteValue(row[R]);
    if (!x || !y || !r) return std::nullopt;
    return TrailerCircle{*x, *y, *r};
}

}  // namespace

std::string_view MadeByText(MadeBy made) { return Words(made).text; }
std::string_view MadeByKey(MadeBy made) { return Words(made).key; }

std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool any = false;  // the row has begun
    // Example: the text a,"b""c" CR LF x yields the rows [a, b"c] and [x]. A quote outside quoting
    // opens quoting anywhere in a field, and a doubled quote inside stands for one quote.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end, and a lone CR or LF also ends the row. An empty line
            // gives a row of one empty field, which the constructor then skips.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += c;
        }
    }
    // A last row without a line end is still kept. Text that ends on a line end adds no empty row.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

MarksJournal::MarksJournal(std::string_view text) {
    // Later rows replace earlier ones for the same output, so the last save wins. The Time, Input
    // and Confidence fields are not read here.
    for (const std::vector<std::string>& row : CsvRows(text)) {
        if (row.size() != Columns) continue;
        const std::optional<MadeBy> made = MadeByNamed(row[How]);
        const std::optional<TrailerCircle> circle = CircleOf(row);
        if (!made || !circle) continue;
        lastByOutput_[row[Output]] = JournalMark{*made, *circle};
    }
}

MadeBy MarksJournal::MadeOf(const std::string& outputUtf8, const TrailerCircle& saved) const {
    const auto found = lastByOutput_.find(outputUtf8);
    if (found == lastByOutput_.end()) return MadeBy::Unknown;
    const TrailerCircle& journal = found->second.circle;
    // A trailer without a circle matches any journal row of radius 0, whatever its x and y;
    // otherwise all three values must agree. Example: a series row of 40,30,12 with a trailer of
    // 40,30,12 gives Series, but a trailer of 41,30,12 gives Unknown.
    const bool same = saved.radius == 0 ? journal.radius == 0 : journal == saved;
    return same ? found->second.made : MadeBy::Unknown;
}

MarksJournal ReadMarksJournal(const NameText& folder) {
    const NameText name = JoinPath(folder, AsciiName("zunar-marks.csv"));
    // A first read with no buffer learns the file's length. The second read then fills a string of
    // that length.
    const platform::ReadResult size = platform::ReadFileStart(name, nullptr, 0);
    // Any failure yields an empty journal, for which MadeOf answers Unknown for every output.
    if (size.failedAt != platform::ReadResult::Stage::Done) return MarksJournal();
    std::string text(static_cast<std::size_t>(size.fileLength), '\0');
    const platform::ReadResult read =
        platform::ReadFileStart(name, reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    if (read.failedAt != platform::ReadResult::Stage::Done) return MarksJournal();
    // Shrinks the text to the length the second read reports, in case the file got shorter between
    // the two reads.
    text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(read.fileLength)));
    return MarksJournal(text);
}

}  // namespace zunar::frames
