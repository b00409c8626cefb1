// Everything the window knows and decides, as plain values: the folder, the
// number typed, the frame shown and the number it was loaded with, its colour
// picture, the circle being marked, the readout under the pointer, the
// suggested circle, and what the output file held when last looked at. Load,
// save, step and open are its commands; a question for the user comes back
// as a value for the window to ask, never as a box.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <optional>
#include <string>
#include <variant>

#include "frame/convert_frame.h"
#include "frame/frame_data.h"
#include "frame/trailer_circle.h"
#include "session/circle_editor.h"
#include "session/file_opening.h"
#include "session/frame_store.h"
#include "session/save_guard.h"
#include "session/series_command.h"
#include "session/status_text.h"
#include "session/suggester.h"
#include "session/settings_values.h"

namespace zunar {

struct Notice {
    enum class Kind { Error, Warning };
    Kind kind = Kind::Error;
    std::wstring text;
};

// How a command went: whether it did its work, and what the user must be told.
struct CommandResult {
    bool done = false;
    std::optional<Notice> notice;
};

// A save about to happen: where it goes, and the question to ask first.
struct SavePlan {
    std::wstring name;
    std::wstring path;
    std::optional<std::wstring> question;
};

// Asks the user a Yes / No question; true for Yes.
using AskUser = std::function<bool(const std::wstring& question)>;
// Shows the window as the session stands now, in the middle of a command.
using ShowNow = std::function<void()>;

// Where the keyboard focus should go, once: each request has a number of
// its own, so the view carries out a new one and never an old one twice.
struct FocusRequest {
    enum class Target { None, NumberBoxSelected };
    Target target = Target::None;
    std::uint64_t serial = 0;

    bool operator==(const FocusRequest&) const = default;
};

class FrameSession {
public:
    // `suggester` proposes a circle for every frame loaded while suggestions
    // are on; without one nothing is ever suggested.
    explicit FrameSession(FrameStore& store, Suggester* suggester = nullptr);
    FrameSession(const FrameSession&) = delete;
    FrameSession& operator=(const FrameSession&) = delete;

    // No frame, no circle and nothing to undo: how the window starts in
    // `folder`, and how it starts over in another one.
    void StartIn(const std::wstring& folder);
    // Another folder is another series: the session starts over there,
    // keeping only the number typed. The same folder changes nothing.
    void SwitchFolder(const std::wstring& folder);

    // What the user typed in the number box.
    void SetTypedNumber(const std::wstring& text);

    // Loads the frame the number box names. A file that cannot be read
    // changes nothing, and the box names the frame shown again, selected.
    // Load is grey while the file is read; `showReading` shows that.
    CommandResult Load(const ShowNow& showReading = {});
    // Loads the next or previous frame number (the first step forward before
    // any load loads the number shown). Past either end nothing changes and
    // the status line says so.
    CommandResult Step(int step, const ShowNow& showReading = {});
    // A path from an argument, a drop or the Open dialog: a folder is
    // switched to; a frame file's folder is switched to and the frame
    // loaded. Either is remembered as the last folder opened.
    CommandResult Open(const std::wstring& fullPath, const ShowNow& showReading = {});

    // Save, by the button or its key: the output is the shown frame's own,
    // whatever the box says now (before any load, the box's), read once to
    // decide whether to ask first. Nothing happens while Save is grey.
    CommandResult Save(const AskUser& ask);
    // Save, then on to the next frame; a save that did not happen holds the
    // step. With Save grey there is nothing to save, and the step is taken.
    CommandResult SaveAndStep(const AskUser& ask, const ShowNow& showReading = {});
    // The first half of a save: where it goes and what to ask, or why there
    // is no save at all.
    std::variant<SavePlan, CommandResult> PlanSave();

    // The pointer on the picture and the marking keys. Positions are in frame
    // pixels and may lie anywhere, off the frame or beyond any screen.
    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);
    void PointerLost();
    bool Escape();
    void Nudge(zunar::Nudge nudge, int steps = 1);
    void MarkFirst();
    bool AcceptSuggestion();
    // Ctrl+Z: straight after a series, takes the series back once the user
    // says Yes; otherwise undoes the last marking.
    CommandResult Undo(const AskUser& ask = {});
    void Redo();

    // Marking the series from suggestions: every frame of the folder without
    // an output, marked where the suggester is at least `bar` sure.
    void SetSeriesBar(double bar) { seriesBar_ = bar; }
    // Asks first (the question wants Yes as its default), then the run
    // begins; it goes a frame at a time by RunSeriesFrame.
    CommandResult StartSeries(const AskUser& askYesByDefault);
    bool SeriesRunning() const { return series_ && !series_->Finished() && !seriesStopped_; }
    // One frame of the run; after the last (or after Escape) the run is
    // summed up and the first frame that needs the person is loaded.
    void RunSeriesFrame(const ShowNow& showReading = {});
    // Ctrl+Shift+Page Down / Up: the next or previous frame without an output.
    CommandResult StepToUnmarked(int step, const ShowNow& showReading = {});

    // What is remembered between runs: whether suggestions show, the zoom
    // and the last folder opened.
    void RestorePreferences(const Settings& preferences);
    const Settings& Preferences() const { return preferences_; }
    void ToggleSuggestions();
    bool SuggestionsOn() const { return preferences_.suggestionsOn; }
    // The zoom the window now shows (it fits the zoom asked for to the screen).
    void NoteZoom(int zoom) { preferences_.zoom = zoom; }
    // Where the Open dialog starts: the last folder opened, else this one.
    std::wstring OpenDialogFolder() const { return preferences_.lastFolder.value_or(folder_); }

    const std::wstring& Folder() const { return folder_; }
    const std::wstring& TypedNumber() const { return typedNumber_; }
    const std::optional<std::wstring>& ShownNumber() const { return shownNumber_; }
    const FrameData& Frame() const { return frame_; }
    const PixelImage& Image() const { return image_; }
    // Changes whenever the picture is made anew from the frame.
    std::uint64_t ImageVersion() const { return imageVersion_; }
    // The picture shows its plain background from start-up until the first
    // load, press or folder switch.
    bool PictureShown() const { return pictureShown_; }
    // A frame file is being read: Load is grey meanwhile.
    bool Reading() const { return reading_; }
    const FocusRequest& Focus() const { return focus_; }
    const CircleEditor& Editor() const { return editor_; }
    const std::optional<Samples>& Readout() const { return readout_; }
    // The file Save writes now.
    std::wstring SaveName() const;
    StatusFacts Status() const;

private:
    void FinishSeries(const ShowNow& showReading);
    void RefreshOutput();
    CommandResult LoadNumber(const std::wstring& number, const std::optional<TrailerCircle>& prior,
                             const ShowNow& showReading);
    CommandResult Write(const SavePlan& plan);
    void SetSuggestionsOn(bool on);
    void StartOver();
    void ShowNewImage();
    void NoteLoaded(const std::wstring& number);
    void ForgetOneShotFacts();
    std::optional<TrailerCircle> CircleToFollow() const;
    std::optional<TrailerCircle> SuggestFor(const std::optional<TrailerCircle>& prior);
    std::wstring PathOf(const std::wstring& name) const;
    CommandResult Refused(const std::wstring& message);
    std::optional<std::wstring> MissingFrameMessage(const std::wstring& number);
    void KeepDraft();
    void ShowDraft();

    FrameStore& store_;
    Suggester* suggester_;
    Settings preferences_;
    std::wstring folder_;
    std::wstring typedNumber_ = L"001";
    std::optional<std::wstring> shownNumber_;  // the number text the frame on display was loaded as
    FrameData frame_{};
    PixelImage image_{};
    std::uint64_t imageVersion_ = 0;
    bool pictureShown_ = false;
    bool reading_ = false;
    FocusRequest focus_;
    CircleEditor editor_{frame_};
    std::optional<Samples> readout_;

    bool suggestionAsked_ = false;  // the frame shown was put to the suggester
    std::optional<double> suggestionConfidence_;  // of the suggestion for the frame shown

    std::optional<TrailerCircle> loadedCircle_;
    std::optional<StatusFacts::Saved> saved_;
    std::optional<StatusFacts::Output> output_;
    bool loadedWhole_ = true;  // the frame shown was read from a file of a frame's length
    // Marks made on frames left without saving, by the input file's full path.
    std::map<std::wstring, TrailerCircle> drafts_;
    // Said once, until the next command.
    std::optional<StatusFacts::NotFound> notFound_;
    std::optional<StatusFacts::NoStep> noStep_;
    std::optional<std::wstring> journalFailure_;

    double seriesBar_ = 1.0;  // until the programs set the finder's, nothing is sure enough
    std::unique_ptr<SeriesCommand> series_;
    bool seriesStopped_ = false;
    std::optional<StatusFacts::SeriesReport> seriesReport_;  // said once, at the end of a run
    std::vector<WrittenOutput> seriesToTakeBack_;             // straight after a run
    std::optional<StatusFacts::SeriesUndone> seriesUndone_;
    std::optional<std::wstring> noUnmarked_;
    std::optional<std::wstring> declined_;
};

}  // namespace zunar
