// The program's one window: a view of the frame session. It makes the
// controls, lays them out for the monitor's DPI and the zoom, keeps the
// keyboard focus where it belongs, and turns each message into one call on
// the session followed by one render of what the session now shows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "circle_finder/circle_finder.h"
#include "session/frame_session.h"
#include "window/disk_frame_store.h"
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

    // `settingsKey` is where the window remembers its settings, under
    // HKEY_CURRENT_USER; tests give one of their own.
    explicit FormMain(HINSTANCE instance, std::wstring settingsKey = ProductSettingsKey);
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
    HWND Control(ControlId id) const { return controls_.Get(id); }
    PictureZunar& Picture() { return picture_; }
    void SetNoticeSink(NoticeSink sink) { notice_ = std::move(sink); }
    void SetQuestionSink(QuestionSink sink) { question_ = std::move(sink); }
    void SetFilePicker(FilePicker picker) { pickFile_ = std::move(picker); }

    // Works on a folder, or on a frame file zunar<number>.bin: its folder,
    // its number in the box, and a load. As the command-line argument, a
    // file dropped on the window and Ctrl+O give it.
    void OpenPath(const std::wstring& path);

    FrameSession& Session() { return session_; }
    const std::wstring& Folder() const { return session_.Folder(); }
    const FrameData& Frame() const { return session_.Frame(); }
    const PixelImage& Image() const { return session_.Image(); }
    std::uint8_t Radius() const { return session_.Editor().Radius(); }
    bool Marking() const { return session_.Editor().Marking(); }
    int Zoom() const { return zoom_; }
    // What the status bar shows, as the bar itself holds it.
    std::wstring StatusBarText() const;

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
    void ToggleSuggestions();

    void Layout(int scaleDpi);
    SIZE WindowSizeAt(int scaleDpi) const;
    int FittingZoom(int wanted) const;
    void SetZoom(int wanted);
    void KeepInsideWorkArea();

    // The commands, each a call on the session and what the user must see of it.
    void Load();
    bool Save();  // true when the frame was saved
    void SaveIfAllowed();
    void Step(int step);
    void SaveAndNext();
    template <class Command>
    void ReadWithLoadGrey(Command command);
    void Finish(const CommandResult& result);  // render, then Report
    void Report(const CommandResult& result);  // the number box selected, the user told
    void Render();

    void OnPictureMouseDown(float x, float y) override;
    void OnPictureMouseMove(float x, float y) override;
    void OnPictureMouseUp(float x, float y) override;
    void OnPictureCaptureLost() override;
    void OnPictureNudge(Nudge nudge) override;
    void OnPictureMarkKey() override;
    // Escape, from the dialog keys whichever control has the focus.
    void Escape();

    void RestoreSettings();
    void RememberSettings() const;
    std::optional<TrailerCircle> Suggest(const FrameData& frame, const std::optional<TrailerCircle>& prior);

    void Tell(Notice notice, const std::wstring& text);
    bool Ask(const std::wstring& question);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    DiskFrameStore store_;
    FrameSession session_{store_};
    std::unique_ptr<CircleFinder> finder_;  // made at the first frame that wants a suggestion
    SettingsStore settings_;
    std::optional<std::wstring> lastFolderOpened_;  // where the Open dialog starts

    int dpi_ = BaseDpi;  // of the monitor the window is on
    int zoom_ = 1;       // on top of the DPI's factor
    int wheelDelta_ = 0; // Ctrl+wheel turns not yet a whole notch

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
