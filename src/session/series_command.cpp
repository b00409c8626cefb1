/*
 * Marks a folder's listed frames one RunNext call at a time. Start lists the frames and counts
 * those without output. Each step keeps an existing output, reports an unreadable input, or asks
 * the suggester and writes a confident circle as a new file with a journal row. prior_ carries one
 * frame's circle into the next frame's suggestion and is cleared whenever a frame yields none.
 * Written outputs keep their bytes so that UndoSeries removes only those still unchanged.
 */
#include "session/series_command.h"

#include <algorithm>

#include "frame/file_paths.h"
#include "frame/frame_file.h"
#include "frame/frame_file_names.h"
#include "session/marks_journal.h"

namespace zunar {

SeriesCommand::SeriesCommand(FrameStore& store, Suggester& suggester, double bar)
    : store_(store), suggester_(suggester), bar_(bar) {}

std::optional<std::wstring> SeriesCommand::Start(const std::wstring& folder, bool dryRun) {
    folder_ = folder;
    dryRun_ = dryRun;
    // Every per-run field is cleared, so one command can be started again on another folder.
    steps_.clear();
    written_.clear();
    prior_.reset();
    FrameListing listing = store_.ListFrames(folder);
    numberTexts_ = std::move(listing.numberTexts);
    if (listing.failure) {
        // On a listing failure no frames are kept, so FrameCount is 0 and Finished is true at
        // once.
        numberTexts_.clear();
        return listing.failure;
    }
    const auto withoutOutput = [&](const std::wstring& text) {
        return store_.KindOf(PathOf(OutputFileName(text))) == PathKind::Missing;
    };
    withoutOutput_ = static_cast<std::size_t>(std::count_if(numberTexts_.begin(), numberTexts_.end(), withoutOutput));
    return std::nullopt;
}

const SeriesStep& SeriesCommand::RunNext() {
    // The count of steps taken is the index of the next frame, so this must only be called while
    // not Finished.
    steps_.push_back(Run(numberTexts_[steps_.size()]));
    return steps_.back();
}

SeriesStep SeriesCommand::Run(const std::wstring& numberText) {
    SeriesStep step;
    step.numberText = numberText;
    step.inputName = InputFileName(numberText);
    step.outputName = OutputFileName(numberText);
    const std::wstring outputPath = PathOf(step.outputName);
    if (store_.KindOf(outputPath) != PathKind::Missing) {
        Keep(step, outputPath);
        return step;
    }
    FrameData frame{};
    bool frameLength = false;
    const StoreOutcome read = store_.Read(PathOf(step.inputName), frame, &frameLength);
    if (read.Failed() || !frameLength) {
        step.action = SeriesAction::Unreadable;
        step.reason = read.message;
        // An unreadable frame breaks the chain, so the next frame is searched without a prior
        // circle.
        prior_.reset();
        return step;
    }
    Mark(step, frame, outputPath);
    return step;
}

// An output that stands is the person's (or an earlier run's) answer for
// its frame, and the best guide to where the circle is on the next one.
void SeriesCommand::Keep(SeriesStep& step, const std::wstring& outputPath) {
    step.action = SeriesAction::Kept;
    // prior_ is cleared first, so an output that cannot be read or holds no circle leaves the next
    // frame without a guide.
    prior_.reset();
    FrameData output{};
    if (store_.Read(outputPath, output, nullptr).Failed()) return;
    const TrailerCircle circle = TrailerOf(output);
    if (circle.radius == 0) return;
    step.circle = circle;
    prior_ = circle;
}

void SeriesCommand::Mark(SeriesStep& step, const FrameData& frame, const std::wstring& outputPath) {
    const std::optional<Suggestion> suggestion = suggester_.Suggest(frame, prior_);
    // The prior is spent on this frame; it is set again from any suggestion with a circle, even
    // one that falls below the bar.
    prior_.reset();
    if (!suggestion || suggestion->circle.radius == 0) {
        step.action = SeriesAction::NeedsYou;
        return;
    }
    prior_ = suggestion->circle;
    step.circle = suggestion->circle;
    step.confidence = suggestion->confidence;
    if (suggestion->confidence < bar_) {
        step.action = SeriesAction::NeedsYou;
        return;
    }
    if (dryRun_) {
        step.action = SeriesAction::WouldWrite;
        return;
    }
    WrittenOutput output{outputPath, frame};
    // The input's bytes are copied and its trailer bytes overwritten with the circle; each cast
    // keeps the value modulo 256.
    output.bytes[TrailerCentreX] = static_cast<std::uint8_t>(suggestion->circle.x);
    output.bytes[TrailerCentreY] = static_cast<std::uint8_t>(suggestion->circle.y);
    output.bytes[TrailerRadius] = static_cast<std::uint8_t>(suggestion->circle.radius);
    bool existed = false;
    const StoreOutcome written = store_.WriteNew(output.bytes, outputPath, existed);
    if (existed) {
        // Saved by someone else since the check: theirs stands.
        step.action = SeriesAction::Kept;
        return;
    }
    if (written.Failed()) {
        step.action = SeriesAction::NotWritten;
        step.reason = written.message;
        return;
    }
    step.action = SeriesAction::Written;
    // Only real writes are kept for undo and journaled. A failed journal row is reported on the
    // step and does not turn the save into a failure.
    written_.push_back(output);
    const JournalEntry entry{step.inputName, step.outputName, suggestion->circle, MarkedBy::Series,
                             suggestion->confidence};
    step.journalFailure = RecordSave(store_, folder_, entry);
}

std::vector<std::wstring> SeriesCommand::FramesNeedingYou() const {
    std::vector<std::wstring> numbers;
    for (const SeriesStep& step : steps_) {
        if (step.action == SeriesAction::NeedsYou) numbers.push_back(step.numberText);
    }
    return numbers;
}

std::size_t SeriesCommand::CountOf(SeriesAction action) const {
    return static_cast<std::size_t>(
        std::count_if(steps_.begin(), steps_.end(), [&](const SeriesStep& step) { return step.action == action; }));
}

std::wstring SeriesCommand::PathOf(const std::wstring& name) const { return JoinPath(folder_, name); }

SeriesUndo UndoSeries(FrameStore& store, const std::vector<WrittenOutput>& written) {
    SeriesUndo undo;
    for (const WrittenOutput& output : written) {
        FrameData now{};
        bool frameLength = false;
        const bool read = !store.Read(output.path, now, &frameLength).Failed();
        // An output is removed only when it can still be read at a frame's length and matches the
        // saved bytes exactly; any other output counts as kept.
        const bool unchanged = read && frameLength && now == output.bytes;
        if (!unchanged) {
            ++undo.kept;
            continue;
        }
        const StoreOutcome removed = store.Remove(output.path);
        if (removed.Failed()) {
            undo.failures.push_back(removed.message);
        } else {
            ++undo.removed;
        }
    }
    return undo;
}

}  // namespace zunar
