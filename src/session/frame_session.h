// Everything the window knows and decides, as plain values: the folder, the
// number typed, the frame shown and the number it was loaded with, its colour
// picture, the circle being marked, the readout under the pointer, the
// suggested circle, and what the output file held when last looked at. Load,
// save, step and open are its commands; a question for the user comes back
// as a value for the window to ask, never as a box.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "frame/convert_frame.h"
#include "frame/frame_data.h"
#include "frame/trailer_circle.h"
#include "session/circle_editor.h"
#include "session/frame_store.h"
#include "session/save_guard.h"
#include "session/status_text.h"

namespace zunar {

struct Notice {
    enum class Kind { Error, Warning };
    Kind kind = Kind::Error;
    std::wstring text;
};

// How a command went: whether it did its work, what the user must be told,
// and whether the number box should be selected for typing a new number.
struct CommandResult {
    bool done = false;
    std::optional<Notice> notice;
    bool selectNumberBox = false;
};

// A save about to happen: where it goes, and the question to ask first.
struct SavePlan {
    std::wstring name;
    std::wstring path;
    std::optional<std::wstring> question;
};

// The circle the program proposes for a frame, from the frame and, when
// stepping from a marked frame, that frame's circle.
using SuggestCircle =
    std::function<std::optional<TrailerCircle>(const FrameData& frame, const std::optional<TrailerCircle>& prior)>;

class FrameSession {
public:
    explicit FrameSession(FrameStore& store);
    FrameSession(const FrameSession&) = delete;
    FrameSession& operator=(const FrameSession&) = delete;

    // No frame, no circle and nothing to undo: how the window starts in
    // `folder`, and how it starts over in another one.
    void StartIn(const std::wstring& folder);
    // Another folder is another series: the session starts over there,
    // keeping only the number typed. The same folder changes nothing.
    void SwitchFolder(const std::wstring& folder);

    // What the user typed in the number box.
    void SetNumberText(const std::wstring& text);

    // Loads the frame the number box names. A file that cannot be read
    // changes nothing, and the box names the frame shown again.
    CommandResult Load();
    // Loads the next or previous frame number (the first step forward before
    // any load loads the number shown). Past either end nothing changes and
    // the status line says so.
    CommandResult Step(int step);
    // A frame file's folder and number, from an argument, a drop or the Open
    // dialog: the folder is switched to and the frame loaded.
    CommandResult OpenFrame(const std::wstring& folder, const std::wstring& numberText);

    // Saves come in two steps, so that the window can ask in between. The
    // output is the shown frame's own, whatever the box says now; before any
    // load, the box's. The output file is read once here.
    std::variant<SavePlan, Notice> PlanSave();
    CommandResult Save(const SavePlan& plan);
    void DeclineSave(const SavePlan& plan);  // the user said No: nothing written, and the status line says so

    // The pointer on the picture and the marking keys.
    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);
    void PointerLost();
    bool Escape();
    void Nudge(zunar::Nudge nudge);
    void MarkFirst();
    bool AcceptSuggestion();
    void Undo();
    void Redo();

    // Suggestions: where they come from, and whether they are on.
    void SetSuggester(SuggestCircle suggest) { suggest_ = std::move(suggest); }
    void SetSuggestionsOn(bool on);
    bool SuggestionsOn() const { return suggestionsOn_; }

    const std::wstring& Folder() const { return folder_; }
    const std::wstring& NumberText() const { return numberText_; }
    const std::optional<std::wstring>& ShownNumber() const { return shownNumber_; }
    const FrameData& Frame() const { return frame_; }
    const PixelImage& Image() const { return image_; }
    // Changes whenever the picture is made anew from the frame.
    std::uint64_t ImageVersion() const { return imageVersion_; }
    // The picture shows its plain background from start-up until the first
    // load, press or folder switch.
    bool PictureShown() const { return pictureShown_; }
    const CircleEditor& Editor() const { return editor_; }
    const std::optional<Samples>& Readout() const { return readout_; }
    // The file Save writes now.
    std::wstring SaveName() const;
    StatusFacts Status() const;

private:
    CommandResult LoadNumber(const std::wstring& number, const std::optional<TrailerCircle>& prior);
    void StartOver();
    void ShowNewImage();
    void NoteLoaded(const std::wstring& number);
    void ForgetOneShotFacts();
    std::optional<TrailerCircle> CircleToFollow() const;
    std::optional<TrailerCircle> SuggestFor(const std::optional<TrailerCircle>& prior) const;
    std::wstring PathOf(const std::wstring& name) const;
    CommandResult Refused(const std::wstring& message);

    FrameStore& store_;
    std::wstring folder_;
    std::wstring numberText_ = L"001";
    std::optional<std::wstring> shownNumber_;  // the number text the frame on display was loaded as
    FrameData frame_{};
    PixelImage image_{};
    std::uint64_t imageVersion_ = 0;
    bool pictureShown_ = false;
    CircleEditor editor_{frame_};
    std::optional<Samples> readout_;

    SuggestCircle suggest_;
    bool suggestionsOn_ = true;
    bool suggestionAsked_ = false;  // the frame shown was put to the suggester

    std::optional<TrailerCircle> loadedCircle_;
    std::optional<StatusFacts::Saved> saved_;
    std::optional<StatusFacts::Output> output_;
    // Said once, until the next command.
    std::optional<std::wstring> notFound_;
    std::optional<std::wstring> declined_;
};

}  // namespace zunar
