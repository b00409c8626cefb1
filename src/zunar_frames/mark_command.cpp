/*
 * Runs the series command over a folder for the mark subcommand, writing one CSV or JSON row per
 * frame as each is handled. RunMark drives SeriesCommand step by step. FieldsOf turns a step's
 * circle and confidence into text, and MarkCsvLine or MarkJsonLine shapes the row. MarkSummary
 * counts the actions at the end for standard error. Both row forms carry the same eight fields in
 * the same order.
 */
#include "zunar_frames/mark_command.h"

#include "frame/name_text.h"
#include "session/disk_frame_store.h"
#include "session/finder_suggester.h"
#include "session/marks_journal.h"
#include "zunar_frames/table_text.h"

namespace zunar::frames {
namespace {

// A row's values as text, empty where the frame has none.
struct MarkFields {
    // An empty string means no value: a blank CSV cell, or null in JSON.
    std::string x, y, radius, confidence;
};

MarkFields FieldsOf(const SeriesStep& step) {
    MarkFields fields;
    // The three circle values are set together or not at all. The confidence is independent of
    // them, so a row can hold a confidence and no circle.
    if (step.circle) {
        fields.x = std::to_string(step.circle->x);
        fields.y = std::to_string(step.circle->y);
        fields.radius = std::to_string(step.circle->radius);
    }
    if (step.confidence) fields.confidence = ThousandthsText(*step.confidence);
    return fields;
}

// Used only for numeric fields, which need no quoting; an empty one becomes the JSON literal null.
std::string JsonValue(const std::string& text) { return text.empty() ? "null" : text; }

}  // namespace

std::string_view ActionText(SeriesAction action) {
    switch (action) {
        case SeriesAction::Written:
            return "written";
        case SeriesAction::WouldWrite:
            return "would write";
        case SeriesAction::Kept:
            return "kept";
        case SeriesAction::NeedsYou:
            return "needs you";
        case SeriesAction::Unreadable:
            return "unreadable";
        case SeriesAction::NotWritten:
            // NotWritten breaks to the final return, which also answers for any value outside the
            // listed cases.
            break;
    }
    return "not written";
}

std::string MarkCsvHeader() { return "file,number,action,centre_x,centre_y,radius,confidence,reason\r\n"; }

std::string MarkCsvLine(const SeriesStep& step) {
    const MarkFields fields = FieldsOf(step);
    // Only the text fields pass through CsvField; the numbers are plain digits and go in as they
    // are. Every row ends in CR LF.
    return CsvField(Utf8Of(step.inputName)) + ',' + CsvField(Utf8Of(step.numberText)) + ',' +
           CsvField(ActionText(step.action)) + ',' + fields.x + ',' + fields.y + ',' + fields.radius + ',' +
           fields.confidence + ',' + CsvField(Utf8Of(step.reason)) + "\r\n";
}

std::string MarkJsonLine(const SeriesStep& step, bool first) {
    const MarkFields fields = FieldsOf(step);
    // The first row opens without a comma so that the array stays valid JSON.
    std::string line = first ? "\n  {" : ",\n  {";
    line += "\"file\": " + JsonString(Utf8Of(step.inputName));
    line += ", \"number\": " + JsonString(Utf8Of(step.numberText));
    line += ", \"action\": " + JsonString(ActionText(step.action));
    line += ", \"centre_x\": " + JsonValue(fields.x);
    line += ", \"centre_y\": " + JsonValue(fields.y);
    line += ", \"radius\": " + JsonValue(fields.radius);
    line += ", \"confidence\": " + JsonValue(fields.confidence);
    // An empty reason becomes null, not an empty string.
    line += ", \"reason\": " + (step.reason.empty() ? std::string("null") : JsonString(Utf8Of(step.reason)));
    return line + "}";
}

std::string MarkSummary(const SeriesCommand& command) {
    const auto count = [&](SeriesAction action) { return std::to_string(command.CountOf(action)); };
    std::string summary = "mark: " + std::to_string(command.FrameCount()) + " frames, ";
    // A dry run reports the would-write count in place of the written one. The not-written count
    // is added only when it is above zero.
    summary += command.DryRun() ? count(SeriesAction::WouldWrite) + " would be written (dry run), "
                                : count(SeriesAction::Written) + " written, ";
    summary += count(SeriesAction::Kept) + " kept, " + count(SeriesAction::NeedsYou) + " need you, " +
               count(SeriesAction::Unreadable) + " unreadable";
    if (command.CountOf(SeriesAction::NotWritten) > 0) {
        summary += ", " + count(SeriesAction::NotWritten) + " not written";
    }
    return summary + ".\n";
}
// Rows go out as each frame is done, so a long run shows its work at once.
int RunMark(const Arguments& arguments, Console& console) {
    DiskFrameStore store;
    FinderSuggester suggester;
    SeriesCommand command(store, suggester, arguments.minConfidence);
    // With no operand, an empty name is passed to Start.
    const NameText folder = arguments.operands.empty() ? NameText() : arguments.operands[0];
    // A failure to start ends the run before any table text is written.
    if (const std::optional<std::wstring> failure = command.Start(WideName(folder), arguments.dryRun)) {
        console.Error(SystemName(*failure));
        return ExitUnusable;
    }
    console.Out(arguments.json ? JsonOpening() : MarkCsvHeader());
    bool journalTold = false;
    while (!command.Finished()) {
        // Progress shows the position before each step, and the row goes out right after that
        // step.
        console.Progress("mark", command.Position(), command.FrameCount());
        const SeriesStep& step = command.RunNext();
        // The row handled when Position() reads 1 after RunNext is treated as the first JSON row.
        console.Out(arguments.json ? MarkJsonLine(step, command.Position() == 1) : MarkCsvLine(step));
        // Only the first journal failure is warned about, however many steps report one.
        if (step.journalFailure && !journalTold) {
            console.Warning(SystemName(*step.journalFailure));
            journalTold = true;
        }
    }
    // Closes the JSON array and tells JsonClosing whether the array had no rows.
    if (arguments.json) console.Out(JsonClosing(command.FrameCount() == 0));
    console.EndProgress();
    // The summary is written even when flushing the table failed; only after that does the flush
    // result decide the exit code.
    const bool tableOut = console.FlushOut();
    console.Note(MarkSummary(command));
    if (!tableOut) {
        console.Error(AsciiName("Could not write the table to the standard output."));
        return ExitSomeFailed;
    }
    return ExitDone;
}

}  // namespace zunar::frames
