/*
 * Builds the journal's CSV rows and appends one with its header through the store. Each row joins
 * a local time stamp with its UTC offset, the quoted names, the circle, how it was marked and the
 * confidence. A failed write becomes a status message.
 */
#include "session/marks_journal.h"

#include <algorithm>
#include <cmath>

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "frame/name_text.h"

namespace zunar {
namespace {

std::string TwoDigits(int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); }

// The local offset from UTC at `moment`, in seconds east: the UTC fields
// read back as local time (in the same daylight saving) fall short of the
// moment by exactly the offset.
long OffsetSeconds(std::time_t moment, const std::tm& local) {
    // gmtime returns a shared static buffer, so its result is copied at once, before mktime runs.
    std::tm utc = *std::gmtime(&moment);
    // Taking the local daylight flag keeps mktime from shifting by an hour: at UTC+1 the UTC
    // fields read an hour early, mktime gives moment - 3600, and the difference is +3600.
    utc.tm_isdst = local.tm_isdst;
    return static_cast<long>(std::difftime(moment, std::mktime(&utc)));
}

}  // namespace

std::string_view MarkedByText(MarkedBy how) {
    switch (how) {
        case MarkedBy::Accepted:
            return "accepted";
        case MarkedBy::Series:
            return "series";
        case MarkedBy::Hand:
            break;
    }
    return "hand";
}

std::string CsvField(std::string_view text) {
    // Text without a comma, quote, CR or LF passes unchanged; a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string JournalHeader() { return "time,input,output,x,y,r,how,confidence\r\n"; }

std::string JournalRow(const JournalEntry& entry, std::string_view time) {
    std::string row = CsvField(time) + ',' + CsvField(Utf8Of(entry.inputName)) + ',' +
                      CsvField(Utf8Of(entry.outputName)) + ',';
    // A circle of radius 0 is written as no circle: three empty fields.
    if (entry.circle && entry.circle->radius != 0) {
        row += std::to_string(entry.circle->x) + ',' + std::to_string(entry.circle->y) + ',' +
               std::to_string(entry.circle->radius);
    } else {
        row += ",,";
    }
    row += ',' + std::string(MarkedByText(entry.how)) + ',';
    // The confidence field stays empty for hand marks even when a confidence is given.
    if (entry.how != MarkedBy::Hand && entry.confidence) row += ThousandthsText(*entry.confidence);
    return row + "\r\n";
}

std::string LocalTimeText(std::time_t moment) {
    // The local fields are copied before OffsetSeconds calls gmtime, which may reuse the same
    // static buffer.
    const std::tm local = *std::localtime(&moment);
    const long offset = OffsetSeconds(moment, local);
    // The offset's sign goes into the sign character and its size into hours and minutes: -19800 s
    // is 330 minutes, giving -05:30.
    const long minutes = std::labs(offset) / 60;
    return std::to_string(local.tm_year + 1900) + '-' + TwoDigits(local.tm_mon + 1) + '-' +
           TwoDigits(local.tm_mday) + 'T' + TwoDigits(local.tm_hour) + ':' + TwoDigits(local.tm_min) + ':' +
           TwoDigits(local.tm_sec) + (offset < 0 ? '-' : '+') + TwoDigits(static_cast<int>(minutes / 60)) + ':' +
           TwoDigits(static_cast<int>(minutes % 60));
}

std::string ThousandthsText(double fraction) {
    // Rounds to whole thousandths and clamps to 0..1000. For example, 0.8756 gives 876: "0", then
    // ".", then 1876 without its first digit, "876". 1.0 gives "1.000".
    const long thousandths = std::clamp(std::lround(fraction * 1000.0), 0L, 1000L);
    const std::string digits = std::to_string(1000 + thousandths % 1000).substr(1);
    return std::to_string(thousandths / 1000) + "." + digits;
}

std::optional<std::wstring> RecordSave(FrameStore& store, const std::wstring& folder, const JournalEntry& entry) {
    const std::wstring path = JoinPath(folder, std::wstring(JournalFileName));
    const std::string row = JournalRow(entry, LocalTimeText(std::time(nullptr)));
    const StoreOutcome appended = store.Append(path, JournalHeader(), row);
    if (!appended.Failed()) return std::nullopt;
    return L"Saved, but the journal of who marked what could not be written: " + appended.message;
}

}  // namespace zunar
