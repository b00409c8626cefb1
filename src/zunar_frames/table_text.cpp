/*
 * Turns the circles table and the suggest table into text one row per call, so a caller builds a
 * whole table from pieces. For CSV it writes the header, then one line per row. For JSON it writes
 * JsonOpening, then one line per row with `first` true on the first row only, then JsonClosing,
 * which is told whether no row was written. Text fields go through CsvField or JsonString, numbers
 * are written as plain integers, and confidences go through ThousandthsText.
 */
#include "zunar_frames/table_text.h"

#include <algorithm>
#include <cmath>

#include "frame/name_text.h"
#include "session/marks_journal.h"

namespace zunar::frames {

std::string_view StateText(FrameState state) {
    switch (state) {
        case FrameState::Circle:
            return "circle";
        case FrameState::NoCircle:
            return "no circle";
        case FrameState::WrongLength:
            return "wrong length";
    }
    // Reached only for a value outside the three named states; such a row gets an empty state
    // text.
    return "";
}

std::string JsonString(std::string_view utf8) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : utf8) {
        // Unsigned, because a signed char would read bytes of 0x80 and up as negative and escape
        // them as if they were below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += Hex[byte >> 4];
                    out += Hex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + '"';
}

std::string CsvHeader() { return "file,number,length,centre_x,centre_y,radius,state,output\r\n"; }

std::string CsvLine(const FrameRow& row) {
    std::string line = CsvField(Utf8(row.name));
    line += ',' + CsvField(Utf8(row.numberText));
    line += ',' + std::to_string(row.length);
    line += ',' + std::to_string(row.centreX);
    line += ',' + std::to_string(row.centreY);
    line += ',' + std::to_string(row.radius);
    line += ',' + CsvField(StateText(row.state));
    line += ',' + CsvField(Utf8(row.outputName));
    return line + "\r\n";
}

std::string JsonOpening() { return "["; }

std::string JsonLine(const FrameRow& row, bool first) {
    // The leading newline puts each object on a line of its own; every row but the first also ends
    // the object before it with a comma.
    std::string line = first ? "\n  {" : ",\n  {";
    line += "\"file\": " + JsonString(Utf8(row.name));
    line += ", \"number\": " + JsonString(Utf8(row.numberText));
    line += ", \"length\": " + std::to_string(row.length);
    line += ", \"centre_x\": " + std::to_string(row.centreX);
    line += ", \"centre_y\": " + std::to_string(row.centreY);
    line += ", \"radius\": " + std::to_string(row.radius);
    line += ", \"state\": " + JsonString(StateText(row.state));
    // A frame with no output name gets JSON null rather than an empty string.
    line += ", \"output\": " + (row.outputName.empty() ? std::string("null") : JsonString(Utf8(row.outputName)));
    return line + "}";
}

// An empty array closes on its opening's line, giving "[]"; otherwise the last object's line is
// ended first.
std::string JsonClosing(bool empty) { return empty ? "]\n" : "\n]\n"; }

// The journal writes confidences in the same words.
std::string SuggestionCsvHeader() { return "file,number,centre_x,centre_y,radius,confidence,prior\r\n"; }

std::string SuggestionCsvLine(const SuggestionRow& row) {
    std::string line = CsvField(Utf8(row.name));
    line += ',' + CsvField(Utf8(row.numberText));
    if (const auto& suggestion = row.answer.suggestion) {
        line += ',' + std::to_string(suggestion->circle.x);
        line += ',' + std::to_string(suggestion->circle.y);
        line += ',' + std::to_string(suggestion->circle.radius);
        line += ',' + ThousandthsText(suggestion->confidence);
    } else {
        // Four empty fields (centre x, centre y, radius, confidence) keep the column count the
        // same as a line with a suggestion.
        line += ",,,,";
    }
    line += row.answer.usedPrior ? ",yes" : ",no";
    return line + "\r\n";
}

std::string SuggestionJsonLine(const SuggestionRow& row, bool first) {
    std::string line = first ? "\n  {" : ",\n  {";
    line += "\"file\": " + JsonString(Utf8(row.name));
    line += ", \"number\": " + JsonString(Utf8(row.numberText));
    const auto& suggestion = row.answer.suggestion;
    // Each of the four fields becomes null on its own when there is no suggestion; "prior" is
    // written either way.
    line += ", \"centre_x\": " + (suggestion ? std::to_string(suggestion->circle.x) : "null");
    line += ", \"centre_y\": " + (suggestion ? std::to_string(suggestion->circle.y) : "null");
    line += ", \"radius\": " + (suggestion ? std::to_string(suggestion->circle.radius) : "null");
    line += ", \"confidence\": " + (suggestion ? ThousandthsText(suggestion->confidence) : "null");
    line += std::string(", \"prior\": ") + (row.answer.usedPrior ? "true" : "false");
    return line + "}";
}

}  // namespace zunar::frames
