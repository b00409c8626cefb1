#include "session/frame_session.h"

#include <utility>

#include "frame/file_paths.h"
#include "frame/frame_file.h"
#include "frame/frame_file_names.h"
#include "session/circle_marking.h"
#include "session/frame_number.h"
#include "session/frames_without_output.h"
#include "session/marks_journal.h"

namespace zunar {

FrameSession::FrameSession(FrameStore& store, Suggester* suggester) : store_(store), suggester_(suggester) {
    StartOver();
}

void FrameSession::StartIn(const std::wstring& folder) {
    folder_ = folder;
    StartOver();
}

void FrameSession::SwitchFolder(const std::wstring& folder) {
    if (store_.SameFolder(folder, folder_)) return;
    KeepDraft();
    StartIn(folder);
    pictureShown_ = true;  // the frame of the old folder must not stay on screen
}

void FrameSession::StartOver() {
    ForgetOneShotFacts();
    ClearFrame(frame_);
    ShowNewImage();  // dark green until a frame is loaded
    editor_.Start(false, std::nullopt);
    readout_.reset();
    suggestionAsked_ = false;
    shownNumber_.reset();
    loadedCircle_.reset();
    saved_.reset();
    output_.reset();
    loadedWhole_ = true;
}

void FrameSession::SetTypedNumber(const std::wstring& text) { typedNumber_ = text; }

// A load by the number box reads the file as it is: a mark kept for that
// frame from earlier in the run goes.
CommandResult FrameSession::Load(const ShowNow& showReading) {
    const CommandResult result = LoadNumber(typedNumber_, std::nullopt, showReading);
    if (result.done) drafts_.erase(PathOf(InputFileName(typedNumber_)));
    return result;
}

// A frame that cannot be read changes nothing: frame, picture and Save stay
// as they were. A file of the wrong length is shown, then the user is warned.
CommandResult FrameSession::LoadNumber(const std::wstring& number, const std::optional<TrailerCircle>& prior,
                                       const ShowNow& showReading) {
    ForgetOneShotFacts();
    typedNumber_ = number;
    if (const std::optional<std::wstring> refused = store_.RefusedNumberText(number)) return Refused(*refused);
    const std::wstring path = PathOf(InputFileName(number));
    reading_ = true;
    if (showReading) showReading();
    FrameData read{};
    bool frameLength = true;
    const StoreOutcome outcome = store_.Read(path, read, &frameLength);
    reading_ = false;
    if (outcome.Failed()) return Refused(MissingFrameMessage(number).value_or(outcome.message));
    KeepDraft();
    frame_ = read;
    loadedWhole_ = frameLength;
    ShowNewImage();
    pictureShown_ = true;
    const std::optional<TrailerCircle> suggestion = SuggestFor(prior);
    editor_.Start(frame_[TrailerRadius] == 0, suggestion);
    NoteLoaded(number);
    CommandResult result{true, std::nullopt};
    if (outcome.kind == StoreOutcome::Kind::Warning) result.notice = Notice{Notice::Kind::Warning, outcome.message};
    return result;
}

// A number typed for a file that is not there, where the same number is
// there in another width: the user is told which file that is.
std::optional<std::wstring> FrameSession::MissingFrameMessage(const std::wstring& number) {
    const std::wstring name = InputFileName(number);
    if (store_.KindOf(PathOf(name)) != PathKind::Missing) return std::nullopt;
    for (const std::wstring& other : OtherWidths(number)) {
        const std::wstring otherName = InputFileName(other);
        if (store_.KindOf(PathOf(otherName)) == PathKind::File) {
            return L"No " + name + L" here; " + otherName + L" is frame " + other + L".";
        }
    }
    return std::nullopt;
}

// The frame being left keeps a circle marked or accepted but not saved, for
// as long as the program runs; a frame left with nothing unsaved keeps none.
void FrameSession::KeepDraft() {
    if (!shownNumber_) return;
    const std::wstring path = PathOf(InputFileName(*shownNumber_));
    const TrailerCircle marked = TrailerOf(frame_);
    const bool unsaved = editor_.CircleMarked() && !editor_.Marking() && !(saved_ && saved_->circle == marked);
    if (unsaved) {
        drafts_[path] = marked;
    } else {
        drafts_.erase(path);
    }
}

// Coming back to a frame by a step or the Open dialog shows its kept mark
// again, as a mark made since the load (one undo takes it off).
void FrameSession::ShowDraft() {
    const auto draft = drafts_.find(PathOf(InputFileName(*shownNumber_)));
    if (draft == drafts_.end()) return;
    editor_.RestoreDraft(draft->second);
    drafts_.erase(draft);
}

// After a refused load the box names the frame on display again, so that
// Load and Step start from it; selected, so that typing replaces it.
CommandResult FrameSession::Refused(const std::wstring& message) {
    if (shownNumber_) typedNumber_ = *shownNumber_;
    focus_ = FocusRequest{FocusRequest::Target::NumberBoxSelected, focus_.serial + 1};
    return CommandResult{false, Notice{Notice::Kind::Error, message}};
}

CommandResult FrameSession::Step(int step, const ShowNow& showReading) {
    ForgetOneShotFacts();
    const std::vector<std::wstring> candidates =
        !shownNumber_ && step > 0 ? std::vector<std::wstring>{typedNumber_} : StepCandidates(typedNumber_, step);
    if (candidates.empty()) {
        noStep_ = StatusFacts::NoStep{typedNumber_, step};
        return {};
    }
    for (const std::wstring& number : candidates) {
        if (store_.KindOf(PathOf(InputFileName(number))) == PathKind::Missing) continue;
        const CommandResult result = LoadNumber(number, CircleToFollow(), showReading);
        if (result.done) ShowDraft();
        return result;
    }
    notFound_ = StatusFacts::NotFound{InputFileName(candidates.front()), step};
    return {};
}

CommandResult FrameSession::Open(const std::wstring& fullPath, const ShowNow& showReading) {
    // The series run belongs to its folder: it ends where it began.
    if (SeriesRunning()) {
        return CommandResult{false, Notice{Notice::Kind::Warning, L"The series of " + folder_ +
                                                                       L" is being marked: Escape stops it, and "
                                                                       L"then another frame file can be opened."}};
    }
    const OpenTarget target = TargetOfPath(fullPath, store_);
    if (target.refusal) return CommandResult{false, Notice{Notice::Kind::Error, *target.refusal}};
    preferences_.lastFolder = target.folder;
    SwitchFolder(target.folder);
    if (!target.numberText) return CommandResult{true, std::nullopt};
    const CommandResult result = LoadNumber(*target.numberText, std::nullopt, showReading);
    if (result.done) ShowDraft();
    return result;
}

// The circle a step carries to the next frame: the one marked or accepted
// on this frame, or the one saved with it.
std::optional<TrailerCircle> FrameSession::CircleToFollow() const {
    if (editor_.CircleMarked() && !editor_.Marking()) return TrailerOf(frame_);
    if (saved_ && saved_->circle.radius != 0) return saved_->circle;
    return std::nullopt;
}

// The suggestion's confidence goes into the journal if it is accepted.
std::optional<TrailerCircle> FrameSession::SuggestFor(const std::optional<TrailerCircle>& prior) {
    suggestionConfidence_.reset();
    if (!preferences_.suggestionsOn || suggester_ == nullptr) return std::nullopt;
    const std::optional<Suggestion> suggestion = suggester_->Suggest(frame_, prior);
    if (!suggestion) return std::nullopt;
    suggestionConfidence_ = suggestion->confidence;
    return suggestion->circle;
}

std::wstring FrameSession::SaveName() const { return OutputFileName(shownNumber_.value_or(typedNumber_)); }

std::variant<SavePlan, CommandResult> FrameSession::PlanSave() {
    ForgetOneShotFacts();
    if (!editor_.SaveEnabled()) return CommandResult{};
    const std::wstring number = shownNumber_.value_or(typedNumber_);
    if (const std::optional<std::wstring> refused = store_.RefusedNumberText(number)) {
        return CommandResult{false, Notice{Notice::Kind::Error, *refused}};
    }
    SavePlan plan{OutputFileName(number), PathOf(OutputFileName(number)), std::nullopt};
    // No file and a file that cannot be read both give no question: the
    // second cannot be written either, and the write says why.
    std::optional<ExistingOutput> existing;
    ExistingOutput held;
    if (!store_.Read(plan.path, held.bytes, &held.frameLength).Failed()) existing = held;
    plan.question = SaveQuestion(plan.name, frame_, existing);
    if (!loadedWhole_ && shownNumber_) {
        const std::wstring partial = InputFileName(*shownNumber_) +
                                     L" is not a frame's length (13,827 bytes), so the frame shown may not be what "
                                     L"it holds. Save it as " + plan.name + L" all the same?";
        plan.question = plan.question ? partial + L"\n\n" + *plan.question : partial;
    }
    return plan;
}

CommandResult FrameSession::Save(const AskUser& ask) {
    std::variant<SavePlan, CommandResult> planned = PlanSave();
    if (const CommandResult* refused = std::get_if<CommandResult>(&planned)) return *refused;
    const SavePlan& plan = std::get<SavePlan>(planned);
    if (plan.question && !ask(*plan.question)) {
        declined_ = plan.name;
        return CommandResult{};
    }
    return Write(plan);
}

// Going on without a circle is asked first: a frame the finder had nothing
// for would otherwise be filed as "no circle" and look done.
CommandResult FrameSession::SaveAndStep(const AskUser& ask, const ShowNow& showReading) {
    if (editor_.SaveEnabled()) {
        if (!editor_.CircleMarked() && !ask(L"Save " + SaveName() + L" without a circle and go on?")) {
            ForgetOneShotFacts();
            return CommandResult{};
        }
        const CommandResult saved = Save(ask);
        if (!saved.done) return saved;
    }
    return Step(+1, showReading);
}

// Every save is written down in the folder's journal, with who marked it:
// the person by hand, or the person accepting the suggestion as it was. A
// journal that cannot be written does not undo the save; the status says so.
CommandResult FrameSession::Write(const SavePlan& plan) {
    const StoreOutcome written = store_.Write(frame_, plan.path);
    if (written.Failed()) return CommandResult{false, Notice{Notice::Kind::Error, written.message}};
    const TrailerCircle circle = TrailerOf(frame_);
    const bool accepted = editor_.Accepted();
    const JournalEntry entry{InputFileName(shownNumber_.value_or(typedNumber_)), plan.name,
                             circle.radius == 0 ? std::nullopt : std::optional<TrailerCircle>(circle),
                             accepted ? MarkedBy::Accepted : MarkedBy::Hand,
                             accepted ? suggestionConfidence_ : std::nullopt};
    journalFailure_ = RecordSave(store_, folder_, entry);
    saved_ = StatusFacts::Saved{plan.name, TrailerOf(frame_)};
    if (output_ && output_->name == plan.name) output_->circle = saved_->circle;
    return CommandResult{true, std::nullopt};
}

void FrameSession::Press(float x, float y) {
    ForgetOneShotFacts();
    const std::optional<PointerAt> at = CheckedPointer(x, y);
    if (!at) return;
    editor_.Press(*at);
    if (editor_.Marking()) pictureShown_ = true;
}

// The readout follows the pointer whatever else goes on.
void FrameSession::Move(float x, float y) {
    readout_ = ReadoutAt(frame_, x, y);
    if (const std::optional<PointerAt> at = CheckedPointer(x, y)) editor_.Move(*at);
}

void FrameSession::Release(float x, float y) {
    if (const std::optional<PointerAt> at = CheckedPointer(x, y)) editor_.Release(*at);
}
void FrameSession::PointerLost() {
    if (editor_.Marking()) editor_.ReleaseWhereLastSeen();
}
// Every command ends what was said once about the one before it. Escape
// stops a series run after the frame in hand.
bool FrameSession::Escape() {
    if (SeriesRunning()) {
        seriesStopped_ = true;
        FinishSeries({});
        return true;
    }
    ForgetOneShotFacts();
    return editor_.Escape();
}
void FrameSession::Nudge(zunar::Nudge nudge, int steps) {
    ForgetOneShotFacts();
    editor_.Nudge(nudge, steps);
}
void FrameSession::MarkFirst() {
    ForgetOneShotFacts();
    editor_.MarkFirst();
}
bool FrameSession::AcceptSuggestion() {
    ForgetOneShotFacts();
    return editor_.AcceptSuggestion();
}
CommandResult FrameSession::Undo(const AskUser& ask) {
    std::vector<WrittenOutput> series = std::move(seriesToTakeBack_);
    ForgetOneShotFacts();
    if (series.empty() || !ask) {
        editor_.Undo();
        return {};
    }
    const std::wstring question = L"Take the series back? The " + std::to_wstring(series.size()) +
                                  (series.size() == 1 ? L" output" : L" outputs") +
                                  L" it saved are removed, except any that were changed since.";
    if (!ask(question)) {
        seriesToTakeBack_ = std::move(series);
        return {};
    }
    const SeriesUndo undone = UndoSeries(store_, series);
    seriesUndone_ = StatusFacts::SeriesUndone{undone.removed, undone.kept, undone.failures.size()};
    RefreshOutput();
    if (undone.failures.empty()) return CommandResult{true, std::nullopt};
    std::wstring message = L"Some outputs of the series could not be removed:";
    for (const std::wstring& failure : undone.failures) message += L"\n" + failure;
    return CommandResult{false, Notice{Notice::Kind::Error, message}};
}

CommandResult FrameSession::StartSeries(const AskUser& askYesByDefault) {
    ForgetOneShotFacts();
    if (suggester_ == nullptr) return {};
    auto series = std::make_unique<SeriesCommand>(store_, *suggester_, seriesBar_);
    if (const std::optional<std::wstring> refused = series->Start(folder_)) {
        return CommandResult{false, Notice{Notice::Kind::Error, *refused}};
    }
    const std::size_t without = series->FramesWithoutOutput();
    if (without == 0) {
        noUnmarked_ = L"Every frame here has an output already: the series has nothing to mark";
        return {};
    }
    const std::wstring question =
        L"Mark the series from suggestions?\n\n" + std::to_wstring(without) + L" of the " +
        std::to_wstring(series->FrameCount()) + L" frames in " + folder_ +
        L" have no output yet. Each one the program is sure of is saved with its suggested circle; the rest are "
        L"left for you. Outputs that exist already are left as they are.";
    if (!askYesByDefault(question)) return {};
    series_ = std::move(series);
    seriesStopped_ = false;
    return CommandResult{true, std::nullopt};
}

void FrameSession::RunSeriesFrame(const ShowNow& showReading) {
    if (!SeriesRunning()) return;
    series_->RunNext();
    if (series_->Finished()) FinishSeries(showReading);
}

// The run is summed up, and the person taken to the first frame it left
// for them, with the summary in the status.
void FrameSession::FinishSeries(const ShowNow& showReading) {
    const std::unique_ptr<SeriesCommand> series = std::move(series_);
    StatusFacts::SeriesReport report{series->CountOf(SeriesAction::Written), series->FramesNeedingYou(),
                                     series->CountOf(SeriesAction::Unreadable),
                                     series->CountOf(SeriesAction::NotWritten), std::nullopt};
    if (seriesStopped_) report.stoppedAt = StatusFacts::SeriesProgress{series->Position(), series->FrameCount()};
    seriesStopped_ = false;
    if (!report.needYou.empty()) {
        if (LoadNumber(report.needYou.front(), std::nullopt, showReading).done) ShowDraft();
    } else {
        RefreshOutput();
    }
    ForgetOneShotFacts();
    seriesReport_ = report;
    seriesToTakeBack_ = series->Written();
}

CommandResult FrameSession::StepToUnmarked(int step, const ShowNow& showReading) {
    ForgetOneShotFacts();
    const std::wstring from = shownNumber_.value_or(typedNumber_);
    const std::optional<std::wstring> number = FrameWithoutOutput(store_, folder_, from, step);
    if (!number) {
        noUnmarked_ = std::wstring(step > 0 ? L"No frame after " : L"No frame before ") + from +
                      L" is without an output";
        return {};
    }
    const CommandResult result = LoadNumber(*number, CircleToFollow(), showReading);
    if (result.done) ShowDraft();
    return result;
}

// What the output file of the frame shown holds now: looked at once per load,
// and again after a series wrote or removed outputs.
void FrameSession::RefreshOutput() {
    if (!output_) return;
    FrameData held{};
    output_->circle.reset();
    if (!store_.Read(PathOf(output_->name), held, nullptr).Failed()) output_->circle = TrailerOf(held);
}

void FrameSession::Redo() {
    ForgetOneShotFacts();
    editor_.Redo();
}

// Turned on, the frame shown gets its suggestion at once; turned off, the
// one offered goes.
void FrameSession::RestorePreferences(const Settings& preferences) {
    SetSuggestionsOn(preferences.suggestionsOn);
    preferences_ = preferences;
}

void FrameSession::ToggleSuggestions() {
    ForgetOneShotFacts();
    SetSuggestionsOn(!preferences_.suggestionsOn);
}

void FrameSession::SetSuggestionsOn(bool on) {
    preferences_.suggestionsOn = on;
    const bool loaded = shownNumber_.has_value();
    suggestionAsked_ = on && loaded;
    editor_.Offer(on && loaded ? SuggestFor(std::nullopt) : std::nullopt);
}

StatusFacts FrameSession::Status() const {
    StatusFacts facts;
    facts.folder = folder_;
    facts.notFound = notFound_;
    facts.journalFailure = journalFailure_;
    facts.seriesReport = seriesReport_;
    facts.seriesUndone = seriesUndone_;
    facts.noUnmarked = noUnmarked_;
    if (SeriesRunning()) facts.seriesProgress = StatusFacts::SeriesProgress{series_->Position(), series_->FrameCount()};
    for (const auto& [path, circle] : drafts_) facts.drafts.push_back(SplitPath(path).name);
    facts.noStep = noStep_;
    facts.declined = declined_;
    if (shownNumber_) facts.shown = InputFileName(*shownNumber_);
    facts.marking = editor_.Marking();
    // While a press lasts the trailer is empty; the centre is what there is to tell.
    facts.trailer = facts.marking ? editor_.Centre() : TrailerOf(frame_);
    facts.loaded = loadedCircle_;
    facts.saved = saved_;
    facts.output = output_;
    if (shownNumber_ && typedNumber_ != *shownNumber_) facts.retyped = StatusFacts::Retyped{typedNumber_, SaveName()};
    if (const std::optional<TrailerCircle> offered = editor_.OfferedSuggestion()) {
        facts.suggestion = StatusFacts::Suggestion::Offered;
        facts.suggested = *offered;
    } else if (suggestionAsked_ && !editor_.CircleMarked()) {
        facts.suggestion = StatusFacts::Suggestion::None;
    } else if (!preferences_.suggestionsOn) {
        facts.suggestion = StatusFacts::Suggestion::SwitchedOff;
    }
    return facts;
}

void FrameSession::ShowNewImage() {
    ConvertFrame(frame_, image_);
    ++imageVersion_;
}

// The output file is looked at once per load, so that the status line can
// say what a save would replace; presses and moves never touch the disk.
void FrameSession::NoteLoaded(const std::wstring& number) {
    shownNumber_ = number;
    loadedCircle_ = TrailerOf(frame_);
    saved_.reset();
    suggestionAsked_ = preferences_.suggestionsOn && suggester_ != nullptr;
    output_ = StatusFacts::Output{OutputFileName(number), std::nullopt};
    RefreshOutput();
}

void FrameSession::ForgetOneShotFacts() {
    notFound_.reset();
    journalFailure_.reset();
    seriesReport_.reset();
    seriesUndone_.reset();
    seriesToTakeBack_.clear();
    noUnmarked_.reset();
    noStep_.reset();
    declined_.reset();
}

std::wstring FrameSession::PathOf(const std::wstring& name) const { return JoinPath(folder_, name); }

}  // namespace zunar
