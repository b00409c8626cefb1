/*
 * Runs the tool's commands over frame files: circles and suggest stream a CSV or JSON table to
 * stdout row by row, png writes one PNG per named frame file, and review builds one HTML page of
 * tiles. The folder commands start from a listing of the first operand and stop with ExitUnusable
 * when it cannot be read. After that, a file that fails is reported on stderr and skipped, the run
 * goes on, and the status becomes ExitSomeFailed. Every command shows progress before each file
 * and ends it before its last output. RunTool parses the words and hands the arguments to one
 * command.
 */
#include "zunar_frames/commands.h"

#include <optional>

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "frame/frame_listing.h"
#include "frame/name_text.h"
#include "frame/platform_file.h"
#include "frame/whole_file.h"
#include "zunar_frames/frame_picture.h"
#include "zunar_frames/frame_rows.h"
#include "zunar_frames/journal_reading.h"
#include "zunar_frames/mark_command.h"
#include "zunar_frames/review_page.h"
#include "zunar_frames/suggestion_track.h"
#include "zunar_frames/table_text.h"
#include "zunar_frames/track_plot.h"

namespace zunar::frames {
namespace {

// Closes a table written row by row (the JSON array's end), and tells
// whether every row reached the standard output.
int FinishTable(bool json, bool empty, bool anyFailed, Console& console) {
    // Callers pass their first flag as empty, so it is true only when no row was written.
    if (json) console.Out(JsonClosing(empty));
    // Clears a progress line from stderr even on a run with no failure, before any message below.
    console.EndProgress();
    // With stdout buffered, a failed write of an earlier row may first show here. A table that did
    // not reach stdout fails the run even when every file was read.
    if (!console.FlushOut()) {
        console.Error(AsciiName("Could not write the table to the standard output."));
        return ExitSomeFailed;
    }
    return anyFailed ? ExitSomeFailed : ExitDone;
}

// The folder given, or the current one (""), where names stay bare.
NameText FolderOperand(const Arguments& arguments) {
    // Only the first operand counts for the folder commands.
    return arguments.operands.empty() ? NameText() : arguments.operands[0];
}

// The picture's name: the frame file's own name with .png for .bin (in
// either letter case, as frame names go).
NameText PictureName(const NameText& file) {
    // Only the last part of the path is kept, so the picture goes into the output folder:
    // sub/zunar042.BIN becomes zunar042.png. A name without the suffix is kept whole, so frame.dat
    // becomes frame.dat.png.
    NameText name = SplitPath(file).name;
    if (HasFrameNameSuffix(name)) name.resize(name.size() - FrameNameSuffix.size());
    return name + AsciiName(".png");
}

// The folder's own name for the page's title, also when it was given as ".".
NameText FolderTitle(const NameText& folder) {
    // FullPath turns "." or "" into the whole path, so its last part is the folder's real name;
    // when that part is empty, the whole path is the title.
    const NameText full = FullPath(folder.empty() ? AsciiName(".") : folder);
    const NameText name = SplitPath(full).name;
    return name.empty() ? full : name;
}

// Makes the folder and every missing folder above it; what cannot be made
// shows when a file is written into it, with the system's reason.
void MakeFolders(const NameText& folder) {
    // A folder made at once ends the work; otherwise its parent is made first, up the path, and
    // the folder is tried again.
    if (folder.empty() || platform::CreateFolder(folder)) return;
    const NameText parent = SplitPath(folder).folder;
    // Stops at the top of a path, where there is no parent or splitting yields the same folder, so
    // the recursion ends.
    if (parent.empty() || parent == folder) return;
    MakeFolders(parent);
    // Its result is not looked at: a folder that still cannot be made fails the later write.
    platform::CreateFolder(folder);
}

// True when the whole file was written; otherwise the system's message goes to stderr.
bool WriteOrReport(const NameText& name, std::string_view bytes, Console& console) {
    const FileOutcome written = WriteWholeFile(name, bytes);
    if (written.Failed()) console.Error(written.message);
    return !written.Failed();
}

// The folder's frame files, or nothing once the reason is reported.
std::optional<Listing> ListOrReport(const NameText& folder, Console& console) {
    Listing listing = ListFrameFiles(folder);
    if (!listing.outcome.Failed()) return listing;
    console.Error(listing.outcome.message);
    return std::nullopt;
}

// A frame file's row, or nothing once its failure is reported.
std::optional<FrameRow> ReadRowOrReport(const NameText& folder, const ListedFile& file, const NamesByNumber& names,
                                        FrameData& frame, Console& console) {
    // ReadFrameRow fills failure only when it returns nothing.
    FileOutcome failure;
    std::optional<FrameRow> row = ReadFrameRow(folder, file, names, frame, failure);
    if (!row) console.Error(failure.message);
    return row;
}

// The circle the review shows: the saved output's when it can be read, and
// how the journal says it was made.
void TakeSavedCircle(const NameText& folder, const ListedFile& output, const NamesByNumber& names,
                     const MarksJournal& journal, Tile& tile, Console& console, bool& anyFailed) {
    FrameData saved{};
    const std::optional<FrameRow> row = ReadRowOrReport(folder, output, names, saved, console);
    // An unreadable output leaves the tile with the input's circle and marks the run as failed.
    if (!row) {
        anyFailed = true;
        return;
    }
    // The output's circle replaces the input's, which the tile was built with.
    tile.centreX = row->centreX;
    tile.centreY = row->centreY;
    tile.radius = row->radius;
    tile.circleFrom = output.name;
    // The journal is asked by the UTF-8 form of the output's name.
    tile.made = journal.MadeOf(Utf8(output.name), tile.Marked());
}

}  // namespace

int RunCircles(const Arguments& arguments, Console& console) {
    const NameText folder = FolderOperand(arguments);
    const std::optional<Listing> listing = ListOrReport(folder, console);
    if (!listing) return ExitUnusable;
    // Maps number text to a file name so that each row can name its output file.
    const NamesByNumber names = NamesOf(listing->files);
    bool anyFailed = false;
    // first stays true until a row is written: it tells JsonLine which row opens the array and
    // tells FinishTable that the table is empty.
    bool first = true;
    console.Out(arguments.json ? JsonOpening() : CsvHeader());
    // One buffer for every file; each read fills it anew.
    FrameData frame{};
    for (std::size_t i = 0; i < listing->files.size(); ++i) {
        console.Progress("circles", i, listing->files.size());
        const std::optional<FrameRow> row = ReadRowOrReport(folder, listing->files[i], names, frame, console);
        if (!row) {
            anyFailed = true;
            continue;
        }
        console.Out(arguments.json ? JsonLine(*row, first) : CsvLine(*row));
        first = false;
    }
    return FinishTable(arguments.json, first, anyFailed, console);
}

int RunPng(const Arguments& arguments, Console& console) {
    // Pictures go into the output folder, made first along with any missing folders above it, or
    // else into the current folder.
    const NameText folder = arguments.output.value_or(NameText());
    MakeFolders(folder);
    bool anyFailed = false;
    // Operands here are frame file paths, read as given, not names in a folder.
    for (std::size_t i = 0; i < arguments.operands.size(); ++i) {
        console.Progress("png", i, arguments.operands.size());
        const NameText& file = arguments.operands[i];
        FrameData frame{};
        const FileOutcome read = ReadFrameFile(file, frame);
        if (read.Failed()) {
            console.Error(read.message);
            anyFailed = true;
            continue;
        }
        // A warned file is still drawn, after its warning is shown.
        if (read.kind == FileOutcome::Kind::Warning) console.Warning(read.message);
        RgbPicture picture = FramePicture(frame, arguments.scale);
        if (arguments.circle) {
            // The circle comes from the frame's own trailer and is scaled with the picture.
            DrawCircleOutline(picture, frame[TrailerCentreX], frame[TrailerCentreY], frame[TrailerRadius],
                              arguments.scale);
        }
        if (!WriteOrReport(JoinPath(folder, PictureName(file)), EncodePng(picture), console)) anyFailed = true;
    }
    console.EndProgress();
    return anyFailed ? ExitSomeFailed : ExitDone;
}

int RunReview(const Arguments& arguments, Console& console) {
    const NameText folder = FolderOperand(arguments);
    const std::optional<Listing> listing = ListOrReport(folder, console);
    if (!listing) return ExitUnusable;
    const NamesByNumber names = NamesOf(listing->files);
    // Each pair holds an input file and, when there is one, its output; progress counts the pairs,
    // not the files.
    const std::vector<TileFiles> pairs = PairTiles(listing->files);
    // The journal is read once for every tile.
    const MarksJournal journal = ReadMarksJournal(folder);
    bool anyFailed = false;
    ReviewCounts counts;
    std::string tiles;
    std::vector<TrackPoint> track;
    // The review's suggestions always follow the track, whatever arguments.track holds.
    SuggestionTrack suggestions(true);
    FrameData frame{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        console.Progress("review", i, pairs.size());
        const std::optional<FrameRow> row = ReadRowOrReport(folder, pairs[i].input, names, frame, console);
        if (!row) {
            anyFailed = true;
            // The track is told of the frame passed over, as in RunSuggest.
            suggestions.Skip();
            continue;
        }
        // The input frame at scale 1, as PNG bytes turned into Base64 text.
        const std::string picture = Base64(EncodePng(FramePicture(frame, 1)));
        Tile tile{*row, picture, row->centreX, row->centreY, row->radius, {}, {}, {}};
        // The suggestion is worked out from the input frame, before any saved output is read.
        tile.suggestion = suggestions.Next(frame).suggestion;
        if (pairs[i].output) TakeSavedCircle(folder, *pairs[i].output, names, journal, tile, console, anyFailed);
        CountTile(tile, counts);
        // TileHtml and the track point take counts.frames as CountTile leaves it.
        tiles += TileHtml(tile, counts.frames);
        track.push_back(TrackPoint{counts.frames, row->numberText, tile.Marked(), tile.Flag(), tile.BySeries()});
    }
    console.EndProgress();
    // Without an output name, the page goes to review.html in the current folder, not into the
    // folder reviewed.
    const NameText page = arguments.output.value_or(AsciiName("review.html"));
    const std::string html = ReviewPage(Utf8(FolderTitle(folder)), counts, TrackPlot(track), tiles);
    // A page that cannot be written fails the run even when every tile was read.
    if (!WriteOrReport(page, html, console)) return ExitSomeFailed;
    return anyFailed ? ExitSomeFailed : ExitDone;
}

int RunSuggest(const Arguments& arguments, Console& console) {
    const NameText folder = FolderOperand(arguments);
    const std::optional<Listing> listing = ListOrReport(folder, console);
    if (!listing) return ExitUnusable;
    // Suggestions are made only for the inputs of the pairs; outputs are not rows of their own.
    const std::vector<TileFiles> pairs = PairTiles(listing->files);
    bool anyFailed = false;
    bool first = true;
    console.Out(arguments.json ? JsonOpening() : SuggestionCsvHeader());
    // With tracking on, each frame's prior is the suggestion for the last frame read.
    SuggestionTrack suggestions(arguments.track);
    FrameData frame{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        console.Progress("suggest", i, pairs.size());
        const ListedFile& file = pairs[i].input;
        const FileOutcome read = ReadFrameFile(JoinPath(folder, file.name), frame);
        if (read.Failed()) {
            console.Error(read.message);
            anyFailed = true;
            suggestions.Skip();
            continue;
        }
        const SuggestionRow row{file.name, file.numberText, suggestions.Next(frame)};
        console.Out(arguments.json ? SuggestionJsonLine(row, first) : SuggestionCsvLine(row));
        first = false;
    }
    return FinishTable(arguments.json, first, anyFailed, console);
}

int RunTool(const std::vector<NameText>& words, Console& console) {
    const Arguments arguments = ParseArguments(words);
    if (!arguments.error.empty()) {
        // A command line that cannot be run goes to stderr with ExitUnusable, and nothing is
        // written to stdout.
        console.Note("zunar-frames: " + arguments.error + "\n");
        return ExitUnusable;
    }
    if (arguments.help) {
        // Help goes to stdout so that it can be piped. It is checked before the command, so help
        // with Command::None shows HelpText(Command::None).
        console.Out(HelpText(arguments.command));
        return console.FlushOut() ? ExitDone : ExitSomeFailed;
    }
    switch (arguments.command) {
        case Command::Circles:
            return RunCircles(arguments, console);
        case Command::Mark:
            return RunMark(arguments, console);
        case Command::Png:
            return RunPng(arguments, console);
        case Command::Review:
            return RunReview(arguments, console);
        case Command::Suggest:
            return RunSuggest(arguments, console);
        // No command word and no error still leaves nothing to run, so it falls through to
        // ExitUnusable.
        case Command::None:
            break;
    }
    return ExitUnusable;
}

}  // namespace zunar::frames
