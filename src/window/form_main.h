// The program's one window. It owns the frame, its colour picture and the
// circle being marked for its whole life; its handlers turn window messages
// into calls on that state and on the frame, display and marking functions.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frame/convert_frame.h"
#include "frame/frame_data.h"
#include "window/form_fonts.h"
#include "window/layout.h"
#include "window/marking_history.h"
#include "window/picture_zunar.h"
#include "window/status_text.h"
#include "window/tool_tips.h"
#include "window/user_handles.h"

namespace zunar {

inline constexpr const wchar_t* FormCaption = L"Zunar H8 Suite  ADD";

class FormMain final : private PictureListener {
public:
    enum class Notice { Error, Warning };
    // Where messages for the user go: a message box owned by the window,
    // unless a test listens instead.
    using NoticeSink = std::function<void(Notice, const std::wstring&)>;
    // Where a Yes / No question goes: a message box whose default is No,
    // unless a test answers instead. True for Yes.
    using QuestionSink = std::function<bool(const std::wstring&)>;
    // How the user picks a frame file to open (the standard Open dialog,
    // unless a test picks): a full path, or nothing when cancelled.
    using FilePicker = std::function<std::optional<std::wstring>(HWND owner, const std::wstring& folder)>;

    explicit FormMain(HINSTANCE instance);
    FormMain(const FormMain&) = delete;
    FormMain& operator=(const FormMain&) = delete;
    ~FormMain();

    // Creates the window, hidden, laid out for its monitor, and runs start-up.
    bool Create();
    void Show(int showCommand);

    // Keyboard shortcuts and the dialog keys (Tab, Shift+Tab, Enter) for a
    // message bound for this window; true when the message was used up.
    bool TranslateKeyboard(MSG& message);

    HWND Hwnd() const { return window_; }
    HWND Control(ControlId id) const;
    PictureZunar& Picture() { return picture_; }
    void SetNoticeSink(NoticeSink sink) { notice_ = std::move(sink); }
    void SetQuestionSink(QuestionSink sink) { question_ = std::move(sink); }
    void SetFilePicker(FilePicker picker) { pickFile_ = std::move(picker); }

    // Works on a folder, or on a frame file zunar<number>.bin: its folder,
    // its number in the box, and a load. As the command-line argument, a
    // file dropped on the window and Ctrl+O give it.
    void OpenPath(const std::wstring& path);
    const std::wstring& Folder() const { return folder_; }

    const FrameData& Frame() const { return frame_; }
    const PixelImage& Image() const { return pixelImage_; }
    std::uint8_t Radius() const { return radius_; }
    bool Marking() const { return marking_; }
    int Zoom() const { return zoom_; }

    // Tells the status bar what is loaded, marked and saved now. Cheap: it
    // touches no file, so any change of the circle may call it.
    void UpdateStatus();
    std::wstring StatusBarText() const;

    static constexpr int MaxZoom = 4;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void AttachWindow(HWND window) { window_ = window; }

private:
    void OnCreate();
    void OnCommand(int id, int code);
    void OnActivate(WPARAM state);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void OnDropFiles(HDROP drop);
    void OnOpenKey();
    void OnSaveAndNextKey();

    void CreateControls(int scaleDpi);
    HFONT FontOf(const ControlSpec& entry) const;
    void CreateStatusBar(int scaleDpi);
    void PlaceStatusBar(int scaleDpi);
    void NoteLoaded(const std::wstring& numberText);
    void NoteSaved(const std::wstring& name);
    void Layout(int scaleDpi);
    void SizeWindow(int scaleDpi);
    SIZE WindowSizeAt(int scaleDpi) const;
    void KeepInsideWorkArea();
    void SetZoom(int wanted);
    void StartUp();
    void StartOver();

    bool CommandLoadClick();  // true when the frame was loaded
    bool CommandSaveClick();  // true when the frame was saved
    void CommandExitClick();
    void StepFrame(int step);
    void RestoreShownNumber();
    bool MaySave(const std::wstring& name, const std::wstring& path);
    void SwitchFolder(const std::wstring& folder);

    void OnPictureMouseDown(float x, float y) override;
    void OnPictureMouseMove(float x, float y) override;
    void OnPictureMouseUp(float x, float y) override;
    void OnPictureCaptureLost() override;
    void OnPictureNudge(Nudge nudge) override;
    void OnPictureMarkKey() override;
    void OnPictureCancelKey() override;
    void MarkFromKeyboard(const KeyedCircle& circle);  // as a release at these values
    void CancelMarking();
    void UndoMarking();
    void RedoMarking();
    MarkingSnapshot CurrentMarking() const;
    void RestoreMarking(const MarkingSnapshot& snapshot);
    int RadiusTo(float x, float y) const;  // from the centre, held at the largest radius
    void DrawCircle(int radius);           // around the centre, on the picture
    void ShowReadout(float x, float y);
    void ShowPixelImage();

    // A frame file's name within the folder the window works in.
    std::wstring PathOf(const std::wstring& name) const;

    std::wstring ControlText(ControlId id) const;
    void SetControlText(ControlId id, const std::wstring& text);
    void EnableControl(ControlId id, bool enabled);
    void Tell(Notice notice, const std::wstring& text);
    bool Ask(const std::wstring& question);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    // The controls of the layout table by id, from IdPictureZunar on, kept as
    // they are made: under Wine each GetDlgItem is a round trip to the server,
    // and a drag move alone names four boxes.
    std::array<HWND, ControlTable.size()> controls_{};

    FrameData frame_{};
    PixelImage pixelImage_{};
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    std::uint8_t radius_ = 0;
    bool marking_ = false;
    float lastX_ = 0.0f;  // where the pointer was last reported while marking
    float lastY_ = 0.0f;
    bool circleMarked_ = false;      // since the load, by pointer or keys; drawn on the picture
    MarkingSnapshot beforePress_;    // what Escape brings back during a drag
    MarkingHistory history_;

    // What the status bar tells, besides the frame's own trailer.
    std::wstring folder_;                   // where frames are read and written
    std::optional<std::wstring> shownNumber_;  // the number text the frame on display was loaded as
    std::optional<TrailerCircle> loadedCircle_;
    std::optional<StatusFacts::Saved> saved_;
    std::optional<StatusFacts::Output> output_;
    std::optional<std::wstring> notFound_;  // said once, until the next update

    int dpi_ = BaseDpi;  // of the monitor the window is on
    int zoom_ = 1;       // on top of the DPI's factor; not remembered between runs

    PictureZunar picture_;
    HWND statusBar_ = nullptr;  // a child: it goes with the window
    FontSet fonts_;
    ToolTips toolTips_;
    AcceleratorTable accelerators_;
    HWND focusBeforeDeactivation_ = nullptr;
    NoticeSink notice_;
    QuestionSink question_;
    FilePicker pickFile_;
};

}  // namespace zunar
