// The program's one window: a view of the frame session. It makes the
// controls, lays them out for the monitor's DPI and the zoom, keeps the
// keyboard focus where it belongs, and turns each message into one call on
// the session followed by one render of what the session now shows.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "session/frame_session.h"
#include "session/zoom_arithmetic.h"
#include "window/form_controls.h"
#include "window/layout.h"
#include "window/picture_zunar.h"
#include "window/settings_store.h"
#include "window/tool_tips.h"
#include "window/user_handles.h"
#include "window/view_renderer.h"

namespace zunar {

inline constexpr const wchar_t* FormCaption = L"Zunar H8 Suite  ADD";

class FormMain final : private PictureListener {
public:
    using Notice = zunar::Notice::Kind;
    // Where messages for the user go: a message box owned by the window,
    // unless a test listens instead.
    using NoticeSink = std::function<void(Notice, const std::wstring&)>;
    // Where a Yes / No question goes: a message box whose default is No,
    // unless a test answers instead. True for Yes.
    using QuestionSink = std::function<bool(const std::wstring&)>;
    // How the user picks a frame file to open (the standard Open dialog,
    // unless a test picks): a full path, or nothing when cancelled.
    using FilePicker = std::function<std::optional<std::wstring>(HWND owner, const std::wstring& folder)>;

    // The window shows `session` and keeps its preferences in `settings`.
    FormMain(HINSTANCE instance, FrameSession& session, const SettingsStore& settings);
    FormMain(const FormMain&) = delete;
    FormMain& operator=(const FormMain&) = delete;
    ~FormMain();

    // Creates the window, hidden, laid out for its monitor, and runs start-up.
    bool Create();
    void Show(int showCommand);

    // Keyboard shortcuts and the dialog keys (Tab, Shift+Tab, Enter) for a
    // message bound for this window; true when the message was used up.
    bool TranslateKeyboard(MSG& message);

    // Work that goes on between messages: a series run, a frame at a time,
    // so that the window repaints and answers keys throughout.
    bool HasWorkBetweenMessages() const { return session_.SeriesRunning(); }
    void DoWorkBetweenMessages();

    HWND Hwnd() const { return window_; }
    HWND Control(ControlId id) const { return controls_.Get(id); }
    PictureZunar& Picture() { return picture_; }
    void SetNoticeSink(NoticeSink sink) { notice_ = std::move(sink); }
    void SetQuestionSink(QuestionSink sink) { question_ = std::move(sink); }
    void SetFilePicker(FilePicker picker) { pickFile_ = std::move(picker); }

    // Works on a folder, or on a frame file zunar<number>.bin: its folder,
    // its number in the box, and a load. As the command-line argument, a
    // file dropped on the window and Ctrl+O give it.
    void OpenPath(const std::wstring& path);

    int Zoom() const { return zoom_; }

    static constexpr int MaxZoom = LargestZoom;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void AttachWindow(HWND window) { window_ = window; }

private:
    void OnCreate();
    void OnCommand(int id, int code);
    void OnNumberTyped();
    void OnActivate(WPARAM state);
    void OnDpiChanged(int dpi, const RECT& suggested);
    bool OnGetDpiScaledSize(int dpi, SIZE& size) const;
    void OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void OnDropFiles(HDROP drop);
    void OnOpenKey();
    void OnEnterKey();

    void Layout(int scaleDpi);
    // The status area and the window take the lines the status text needs.
    void FitStatusArea();
    SIZE WindowSizeAt(int scaleDpi) const;
    int FittingZoom(int wanted) const;
    void SetZoom(int wanted);
    void KeepInsideWorkArea();

    // A command's outcome: the window shows the session, then tells the
    // user what the command had to say.
    void Finish(const CommandResult& result);
    void Render();
    // What a command that reads a frame shows while it reads.
    ShowNow ShowReading();
    AskUser AskTheUser();
    AskUser AskTheUserYesFirst();

    void OnPictureMouseDown(float x, float y) override;
    void OnPictureMouseMove(float x, float y) override;
    void OnPictureMouseUp(float x, float y) override;
    void OnPictureCaptureLost() override;
    void OnPictureNudge(Nudge nudge, int steps) override;
    void OnPictureMarkKey() override;
    // Escape, from the dialog keys whichever control has the focus.
    void Escape();

    void RememberPreferences();

    void Tell(Notice notice, const std::wstring& text);
    bool Ask(const std::wstring& question, bool yesByDefault = false);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    FrameSession& session_;
    const SettingsStore& settings_;
    Settings stored_;  // the preferences as the store holds them

    int dpi_ = BaseDpi;  // of the monitor the window is on
    int statusHeight_ = StatusBarHeight96;  // the status area's, in pixels at the scale now
    int zoom_ = 1;       // on top of the DPI's factor
    WheelNotches wheel_;

    PictureZunar picture_;
    FormControls controls_;
    ToolTips toolTips_;
    ViewRenderer renderer_{controls_, picture_, toolTips_};
    AcceleratorTable accelerators_;
    HWND focusBeforeDeactivation_ = nullptr;
    NoticeSink notice_;
    QuestionSink question_;
    FilePicker pickFile_;
};

}  // namespace zunar
