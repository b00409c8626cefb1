// Marking a whole series at once: for every frame of a folder that has no
// output yet, in the order of their numbers, the suggester is asked (each
// frame searched first near the circle of the frame before, as a person
// marking a moving object would look), and where it is sure enough the
// output is saved exactly as accepting the suggestion and saving would save
// it: the frame's picture bytes and the circle, written whole through a
// temporary file. An output that stands is never replaced or touched, and
// its circle leads the search on the next frame. Both programs run it one
// frame at a time, so the window can answer between two frames, and a run
// stopped between frames keeps what it wrote. A second run writes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame_data.h"
#include "frame/trailer_circle.h"
#include "session/frame_store.h"
#include "session/suggester.h"

namespace zunar {

enum class SeriesAction {
    Written,     // the output was saved from a confident suggestion
    WouldWrite,  // as Written, on a dry run that writes nothing
    Kept,        // an output stood there already and was left as it was
    NeedsYou,    // no suggestion clears the bar: a person must mark this frame
    Unreadable,  // the frame could not be read, or is not a frame's length
    NotWritten,  // a confident suggestion, but the output could not be saved
};

// What the series command did with one frame.
struct SeriesStep {
    std::wstring numberText;
    std::wstring inputName;
    std::wstring outputName;
    SeriesAction action = SeriesAction::NeedsYou;
    // Written: the circle saved. Kept: the output's circle (none when it has
    // none or cannot be read). Needs you: the suggestion that fell short.
    std::optional<TrailerCircle> circle;
    std::optional<double> confidence;
    std::wstring reason;                         // Unreadable, NotWritten: why, for the user
    std::optional<std::wstring> journalFailure;  // Written, but its journal row could not be added
};

// An output the command saved, with the bytes it saved, so that it can be
// taken back while nobody has changed it.
struct WrittenOutput {
    std::wstring path;
    FrameData bytes{};
};

class SeriesCommand {
public:
    // `bar`: the least confidence that marks a frame; the programs pass the
    // finder's ConfidentThreshold unless told otherwise.
    SeriesCommand(FrameStore& store, Suggester& suggester, double bar);
    SeriesCommand(const SeriesCommand&) = delete;
    SeriesCommand& operator=(const SeriesCommand&) = delete;

    // Lists the folder's frames and counts those without an output; the
    // message for the user when the folder cannot be read. A dry run asks
    // and reports as a real one, and writes nothing.
    std::optional<std::wstring> Start(const std::wstring& folder, bool dryRun = false);

    bool DryRun() const { return dryRun_; }
    std::size_t FrameCount() const { return numberTexts_.size(); }
    // Frames without an output when the run started: the ones it may mark.
    std::size_t FramesWithoutOutput() const { return withoutOutput_; }
    // How many frames are done: the next to run is this one.
    std::size_t Position() const { return steps_.size(); }
    bool Finished() const { return steps_.size() == numberTexts_.size(); }

    // Runs the next frame and reports it; only while not Finished.
    const SeriesStep& RunNext();

    const std::vector<SeriesStep>& Steps() const { return steps_; }
    // Number texts of the frames so far that need a person, in order.
    std::vector<std::wstring> FramesNeedingYou() const;
    std::size_t CountOf(SeriesAction action) const;
    // The outputs saved so far, for UndoSeries.
    const std::vector<WrittenOutput>& Written() const { return written_; }

private:
    SeriesStep Run(const std::wstring& numberText);
    void Keep(SeriesStep& step, const std::wstring& outputPath);
    void Mark(SeriesStep& step, const FrameData& frame, const std::wstring& outputPath);
    std::wstring PathOf(const std::wstring& name) const;

    FrameStore& store_;
    Suggester& suggester_;
    double bar_;
    std::wstring folder_;
    bool dryRun_ = false;
    std::vector<std::wstring> numberTexts_;
    std::size_t withoutOutput_ = 0;
    std::vector<SeriesStep> steps_;
    std::vector<WrittenOutput> written_;
    std::optional<TrailerCircle> prior_;
};

struct SeriesUndo {
    std::size_t removed = 0;  // outputs still exactly as the series wrote them, now gone
    std::size_t kept = 0;     // outputs changed (or gone) since, left as they are
    std::vector<std::wstring> failures;  // outputs that could not be removed, with the reason
};

// Takes a series back: removes each output it wrote that is still byte for
// byte what it wrote, and leaves every other one.
SeriesUndo UndoSeries(FrameStore& store, const std::vector<WrittenOutput>& written);

}  // namespace zunar
