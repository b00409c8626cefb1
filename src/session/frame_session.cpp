#include "session/frame_session.h"

#include <utility>

#include "frame/file_paths.h"
#include "frame/frame_file.h"
#include "frame/frame_file_names.h"
#include "session/circle_marking.h"
#include "session/frame_number.h"

namespace zunar {

FrameSession::FrameSession(FrameStore& store) : store_(store) { StartOver(); }

void FrameSession::StartIn(const std::wstring& folder) {
    folder_ = folder;
    StartOver();
}

void FrameSession::SwitchFolder(const std::wstring& folder) {
    if (store_.SameFolder(folder, folder_)) return;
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
}

void FrameSession::SetNumberText(const std::wstring& text) { numberText_ = text; }

CommandResult FrameSession::Load() { return LoadNumber(numberText_, std::nullopt); }

// A frame that cannot be read changes nothing: frame, picture and Save stay
// as they were. A file of the wrong length is shown, then the user is warned.
CommandResult FrameSession::LoadNumber(const std::wstring& number, const std::optional<TrailerCircle>& prior) {
    ForgetOneShotFacts();
    numberText_ = number;
    if (const std::optional<std::wstring> refused = store_.RefusedNumberText(number)) return Refused(*refused);
    const StoreOutcome read = store_.Read(PathOf(InputFileName(number)), frame_);
    if (read.Failed()) return Refused(read.message);
    ShowNewImage();
    pictureShown_ = true;
    const std::optional<TrailerCircle> suggestion = SuggestFor(prior);
    editor_.Start(frame_[TrailerRadius] == 0, suggestion);
    NoteLoaded(number);
    CommandResult result{true, std::nullopt, false};
    if (read.kind == StoreOutcome::Kind::Warning) result.notice = Notice{Notice::Kind::Warning, read.message};
    return result;
}

// After a refused load the box names the frame on display again, so that
// Load and Step start from it; selected, so that typing replaces it.
CommandResult FrameSession::Refused(const std::wstring& message) {
    if (shownNumber_) numberText_ = *shownNumber_;
    return CommandResult{false, Notice{Notice::Kind::Error, message}, true};
}

CommandResult FrameSession::Step(int step) {
    ForgetOneShotFacts();
    const std::optional<std::wstring> number =
        !shownNumber_ && step > 0 ? std::optional<std::wstring>(numberText_) : StepFrameNumber(numberText_, step);
    if (!number) return {};
    const std::wstring name = InputFileName(*number);
    if (store_.KindOf(PathOf(name)) == PathKind::Missing) {
        notFound_ = name;
        return {};
    }
    return LoadNumber(*number, CircleToFollow());
}

CommandResult FrameSession::OpenFrame(const std::wstring& folder, const std::wstring& numberText) {
    SwitchFolder(folder);
    return LoadNumber(numberText, std::nullopt);
}

// The circle a step carries to the next frame: the one marked or accepted
// on this frame, or the one saved with it.
std::optional<TrailerCircle> FrameSession::CircleToFollow() const {
    if (editor_.CircleMarked() && !editor_.Marking()) return TrailerOf(frame_);
    if (saved_ && saved_->circle.radius != 0) return saved_->circle;
    return std::nullopt;
}

std::optional<TrailerCircle> FrameSession::SuggestFor(const std::optional<TrailerCircle>& prior) const {
    if (!suggestionsOn_ || !suggest_) return std::nullopt;
    return suggest_(frame_, prior);
}

std::wstring FrameSession::SaveName() const { return OutputFileName(shownNumber_.value_or(numberText_)); }

std::variant<SavePlan, Notice> FrameSession::PlanSave() {
    ForgetOneShotFacts();
    const std::wstring number = shownNumber_.value_or(numberText_);
    if (const std::optional<std::wstring> refused = store_.RefusedNumberText(number)) {
        return Notice{Notice::Kind::Error, *refused};
    }
    SavePlan plan{OutputFileName(number), PathOf(OutputFileName(number)), std::nullopt};
    // No file and a file that cannot be read both give no question: the
    // second cannot be written either, and the write says why.
    std::optional<ExistingOutput> existing;
    ExistingOutput held;
    if (!store_.Read(plan.path, held.bytes, &held.frameLength).Failed()) existing = held;
    plan.question = SaveQuestion(plan.name, frame_, existing);
    return plan;
}

CommandResult FrameSession::Save(const SavePlan& plan) {
    const StoreOutcome written = store_.Write(frame_, plan.path);
    if (written.Failed()) return CommandResult{false, Notice{Notice::Kind::Error, written.message}, false};
    saved_ = StatusFacts::Saved{plan.name, TrailerOf(frame_)};
    if (output_ && output_->name == plan.name) output_->circle = saved_->circle;
    return CommandResult{true, std::nullopt, false};
}

void FrameSession::DeclineSave(const SavePlan& plan) { declined_ = plan.name; }

void FrameSession::Press(float x, float y) {
    ForgetOneShotFacts();
    editor_.Press(x, y);
    if (editor_.Marking()) pictureShown_ = true;
}

// The readout follows the pointer whatever else goes on.
void FrameSession::Move(float x, float y) {
    readout_ = ReadoutAt(frame_, x, y);
    editor_.Move(x, y);
}

void FrameSession::Release(float x, float y) { editor_.Release(x, y); }
void FrameSession::PointerLost() {
    if (editor_.Marking()) editor_.ReleaseWhereLastSeen();
}
bool FrameSession::Escape() { return editor_.Escape(); }
void FrameSession::Nudge(zunar::Nudge nudge) { editor_.Nudge(nudge); }
void FrameSession::MarkFirst() { editor_.MarkFirst(); }
bool FrameSession::AcceptSuggestion() { return editor_.AcceptSuggestion(); }
void FrameSession::Undo() { editor_.Undo(); }
void FrameSession::Redo() { editor_.Redo(); }

// Turned on, the frame shown gets its suggestion at once; turned off, the
// one offered goes.
void FrameSession::SetSuggestionsOn(bool on) {
    suggestionsOn_ = on;
    const bool loaded = shownNumber_.has_value();
    suggestionAsked_ = on && loaded;
    editor_.Offer(on && loaded ? SuggestFor(std::nullopt) : std::nullopt);
}

StatusFacts FrameSession::Status() const {
    StatusFacts facts;
    facts.folder = folder_;
    facts.notFound = notFound_;
    facts.declined = declined_;
    if (shownNumber_) facts.shown = InputFileName(*shownNumber_);
    facts.marking = editor_.Marking();
    // While a press lasts the trailer is empty; the centre is what there is to tell.
    facts.trailer = facts.marking ? editor_.Centre() : TrailerOf(frame_);
    facts.loaded = loadedCircle_;
    facts.saved = saved_;
    facts.output = output_;
    if (shownNumber_ && numberText_ != *shownNumber_) facts.retyped = StatusFacts::Retyped{numberText_, SaveName()};
    if (const std::optional<TrailerCircle> offered = editor_.OfferedSuggestion()) {
        facts.suggestion = StatusFacts::Suggestion::Offered;
        facts.suggested = *offered;
    } else if (suggestionAsked_ && !editor_.CircleMarked()) {
        facts.suggestion = StatusFacts::Suggestion::None;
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
    suggestionAsked_ = suggestionsOn_ && static_cast<bool>(suggest_);
    const std::wstring outputName = OutputFileName(number);
    output_ = StatusFacts::Output{outputName, std::nullopt};
    FrameData held{};
    if (!store_.Read(PathOf(outputName), held).Failed()) output_->circle = TrailerOf(held);
}

void FrameSession::ForgetOneShotFacts() {
    notFound_.reset();
    declined_.reset();
}

std::wstring FrameSession::PathOf(const std::wstring& name) const { return JoinPath(folder_, name); }

}  // namespace zunar
