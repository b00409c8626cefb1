#include "window/form_main.h"

#include <commctrl.h>
#include <windowsx.h>


#include "session/view_model.h"
#include "window/dpi_functions.h"
#include "window/open_dialog.h"
#include "window/shell_functions.h"
#include "window/shortcuts.h"
#include "window/system_paths.h"
#include "window/window_procedure.h"

namespace zunar {
namespace {

const wchar_t* const FormClassName = L"ZunarFormMain";
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // fixed size
constexpr DWORD FormExStyle = WS_EX_ACCEPTFILES;  // files and folders can be dropped on it

ScreenRect WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    return ScreenRect{work.left, work.top, work.right, work.bottom};
}

std::wstring WindowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

FormMain::FormMain(HINSTANCE instance, FrameSession& session, const SettingsStore& settings)
    : instance_(instance),
      session_(session),
      settings_(settings),
      picture_(*this),
      accelerators_(CreateAccelerators()) {}

FormMain::~FormMain() {
    if (window_ != nullptr) ::DestroyWindow(window_);
}

bool FormMain::Create() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ForwardToOwner<FormMain>;
    windowClass.hInstance = instance_;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    windowClass.hIcon = ::LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = FormClassName;
    RegisterClassOnce(windowClass);
    ::CreateWindowExW(FormExStyle, FormClassName, FormCaption, FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                      ClientWidth96, FormClientHeight96, nullptr, nullptr, instance_, this);
    return window_ != nullptr;
}

void FormMain::Show(int showCommand) {
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
    ::SetFocus(picture_.Hwnd());
}

LRESULT FormMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_ACTIVATE:
            OnActivate(wParam);
            return 0;
        case WM_GETDPISCALEDSIZE:
            return OnGetDpiScaledSize(static_cast<int>(wParam), *reinterpret_cast<SIZE*>(lParam)) ? TRUE : FALSE;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_MOUSEWHEEL:
            OnMouseWheel(wParam, lParam);
            return 0;
        case WM_SETCURSOR:  // the pointer is over the window: its tips may be wanted now
            toolTips_.CreateOnFirstUse(dpi_ * zoom_);
            return ::DefWindowProcW(window_, message, wParam, lParam);
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

bool FormMain::TranslateKeyboard(MSG& message) {
    if (window_ == nullptr || (message.hwnd != window_ && !::IsChild(window_, message.hwnd))) return false;
    if (!IsTextBoxOwnKey(message) && ::TranslateAcceleratorW(window_, accelerators_.Get(), &message)) return true;
    return ::IsDialogMessageW(window_, &message) != 0;
}

// Start-up: no frame and no circle, in the process's current folder, with
// what the last run remembered (a missing or garbled value is its default;
// the last folder opened is only where the Open dialog starts). The first
// render sets what start-up shows.
void FormMain::OnCreate() {
    dpi_ = WindowDpi(window_);
    const int scaleDpi = dpi_ * zoom_;
    statusHeight_ = Scale(StatusBarHeight96, scaleDpi);
    controls_.Create(window_, instance_, picture_, scaleDpi);
    const SIZE size = WindowSizeAt(scaleDpi);
    ::SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolTips_.Prepare(window_, instance_, FormToolTipTable());
    renderer_.StartWithCreatedControls(window_);
    stored_ = settings_.Load();
    session_.RestorePreferences(stored_);
    SetZoom(stored_.zoom);
    session_.StartIn(CurrentFolder());
    Render();
}

// What the session would remember is written when it changes.
void FormMain::RememberPreferences() {
    if (session_.Preferences() == stored_) return;
    stored_ = session_.Preferences();
    settings_.Save(stored_);
}

void FormMain::OnCommand(int id, int code) {
    switch (id) {
        case IdKeyNextFrame:
            return Finish(session_.Step(+1, ShowReading()));
        case IdKeyPreviousFrame:
            return Finish(session_.Step(-1, ShowReading()));
        case IdKeySave:
            return Finish(session_.Save(AskTheUser()));
        case IdKeySaveAndNext:
            return Finish(session_.SaveAndStep(AskTheUser(), ShowReading()));
        case IdKeyOpen:
            return OnOpenKey();
        case IdKeyZoomIn:
            return SetZoom(zoom_ + 1);
        case IdKeyZoomOut:
            return SetZoom(zoom_ - 1);
        case IdKeyZoomReset:
            return SetZoom(1);
        case IdKeyUndo:
            return Finish(session_.Undo(AskTheUser()));
        case IdKeyMarkSeries:
            return Finish(session_.StartSeries(AskTheUserYesFirst()));
        case IdKeyNextUnmarked:
            return Finish(session_.StepToUnmarked(+1, ShowReading()));
        case IdKeyPreviousUnmarked:
            return Finish(session_.StepToUnmarked(-1, ShowReading()));
        case IdKeyRedo:
            session_.Redo();
            return Render();
        case IdKeyAcceptSuggestion:
            session_.AcceptSuggestion();
            return Render();
        case IdKeyToggleSuggestions:
            session_.ToggleSuggestions();
            return Render();
        case IDCANCEL:  // Escape, from the dialog keys
            return Escape();
        case IDOK:  // Enter, from the dialog keys
            return OnEnterKey();
        case IdTextFileName:
            if (code == EN_CHANGE) OnNumberTyped();
            return;
        default:
            break;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case IdCommandLoad:
            return Finish(session_.Load(ShowReading()));
        case IdCommandSave:
            return Finish(session_.Save(AskTheUser()));
        case IdCommandExit:  // Exit asks nothing and saves nothing.
            ::DestroyWindow(window_);
            return;
        default:
            return;
    }
}

// The number box is the one control whose text is the user's input: what is
// typed there goes to the session as it is typed.
void FormMain::OnNumberTyped() {
    if (renderer_.Rendering()) return;
    const std::wstring typed = WindowText(Control(IdTextFileName));
    renderer_.NoteTyped(typed);
    session_.SetTypedNumber(typed);
    Render();
}

// Enter loads from the number box, and on the picture accepts the suggestion.
void FormMain::OnEnterKey() {
    const HWND focus = ::GetFocus();
    if (focus == Control(IdTextFileName)) return Finish(session_.Load(ShowReading()));
    if (focus == picture_.Hwnd() && session_.AcceptSuggestion()) Render();
}

void FormMain::Finish(const CommandResult& result) {
    Render();
    if (result.notice) Tell(result.notice->kind, result.notice->text);
}

void FormMain::Render() {
    if (renderer_.Render(ViewOf(session_), session_.Image())) FitStatusArea();
    RememberPreferences();
}

void FormMain::FitStatusArea() {
    const int scaleDpi = dpi_ * zoom_;
    const int height = controls_.StatusHeightFor(renderer_.Status(), scaleDpi);
    if (height == statusHeight_) return;
    statusHeight_ = height;
    controls_.PlaceStatus(scaleDpi, statusHeight_);
    const SIZE size = WindowSizeAt(scaleDpi);
    ::SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepInsideWorkArea();
}

ShowNow FormMain::ShowReading() {
    return [this] { Render(); };
}

AskUser FormMain::AskTheUser() {
    return [this](const std::wstring& question) { return Ask(question); };
}

AskUser FormMain::AskTheUserYesFirst() {
    return [this](const std::wstring& question) { return Ask(question, true); };
}

void FormMain::DoWorkBetweenMessages() {
    session_.RunSeriesFrame(ShowReading());
    Render();
}

void FormMain::OnOpenKey() {
    const std::wstring folder = session_.OpenDialogFolder();
    const std::optional<std::wstring> path = pickFile_ ? pickFile_(window_, folder) : ChooseFrameFile(window_, folder);
    if (path) OpenPath(*path);
}

// Only the first of several dropped files is opened: the window shows one frame.
void FormMain::OnDropFiles(HDROP drop) {
    std::wstring path;
    {
        const DroppedFiles files(drop);
        const auto dragQueryFile = ShellDropFunctions().dragQueryFile;
        const UINT length = dragQueryFile != nullptr ? dragQueryFile(drop, 0, nullptr, 0) : 0;
        if (length == 0) return;
        path.resize(length + 1);
        path.resize(dragQueryFile(drop, 0, path.data(), length + 1));
    }
    OpenPath(path);
}

void FormMain::OpenPath(const std::wstring& given) { Finish(session_.Open(FullPath(given), ShowReading())); }

void FormMain::OnPictureMouseDown(float x, float y) {
    session_.Press(x, y);
    Render();
}

void FormMain::OnPictureMouseMove(float x, float y) {
    session_.Move(x, y);
    Render();
}

void FormMain::OnPictureMouseUp(float x, float y) {
    session_.Release(x, y);
    Render();
}

// When another window takes the pointer mid-drag, the drag ends where the
// pointer was last seen, so the window is never left marking with no
// button held.
void FormMain::OnPictureCaptureLost() {
    session_.PointerLost();
    Render();
}

void FormMain::OnPictureNudge(Nudge nudge, int steps) {
    session_.Nudge(nudge, steps);
    Render();
}

void FormMain::OnPictureMarkKey() {
    session_.MarkFirst();
    Render();
}

void FormMain::Escape() {
    if (session_.Escape()) Render();
}

// --- Scale: the monitor's DPI times the zoom ---

// Places every control and sizes the window for scaleDpi; at 96 every
// rectangle is exactly the layout table's.
void FormMain::Layout(int scaleDpi) {
    controls_.Layout(picture_, scaleDpi);
    statusHeight_ = controls_.StatusHeightFor(renderer_.Status(), scaleDpi);
    controls_.PlaceStatus(scaleDpi, statusHeight_);
    const SIZE size = WindowSizeAt(scaleDpi);
    ::SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolTips_.FollowLayout(scaleDpi);
    // A resized window keeps its old bits where they were and asks only for
    // the strips it uncovered, so the picture would keep its old-scale copy
    // in a corner: everything is drawn again at the new scale, at once.
    ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// At another scale the status area keeps its lines.
SIZE FormMain::WindowSizeAt(int scaleDpi) const {
    // The caption and borders are as large as the system draws them for the window now.
    const int status = ::MulDiv(statusHeight_, scaleDpi, dpi_ * zoom_);
    const RECT client{0, 0, Scale(ClientWidth96, scaleDpi), Scale(ClientHeight96, scaleDpi) + status};
    const RECT frame = WindowRectForClient(client, FormStyle, FormExStyle, WindowDpi(window_));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The largest zoom up to the one wanted at which the window still fits the
// work area of its monitor.
int FormMain::FittingZoom(int wanted) const {
    const ScreenRect work = WorkAreaOf(window_);
    return zunar::FittingZoom(wanted, SmallestZoom, MaxZoom, [&](int zoom) {
        const SIZE size = WindowSizeAt(dpi_ * zoom);
        return size.cx <= work.right - work.left && size.cy <= work.bottom - work.top;
    });
}

void FormMain::SetZoom(int wanted) {
    const int zoom = FittingZoom(wanted);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    Layout(dpi_ * zoom_);
    KeepInsideWorkArea();
    session_.NoteZoom(zoom_);
    RememberPreferences();
}

void FormMain::KeepInsideWorkArea() {
    RECT r{};
    ::GetWindowRect(window_, &r);
    const ScreenRect kept = KeptInside(ScreenRect{r.left, r.top, r.right, r.bottom}, WorkAreaOf(window_));
    if (kept.left != r.left || kept.top != r.top) {
        ::SetWindowPos(window_, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Windows asks the size the window will take at the new DPI before it
// suggests a rectangle: the window's own, so the suggestion is the one used.
bool FormMain::OnGetDpiScaledSize(int dpi, SIZE& size) const {
    const int status = ::MulDiv(statusHeight_, dpi, dpi_);
    const RECT client{0, 0, Scale(ClientWidth96, dpi * zoom_), Scale(ClientHeight96, dpi * zoom_) + status};
    const RECT frame = WindowRectForClient(client, FormStyle, FormExStyle, dpi);
    size = SIZE{frame.right - frame.left, frame.bottom - frame.top};
    return true;
}

// On another monitor the zoom is fitted again to its work area, and the
// window kept inside it.
void FormMain::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    zoom_ = FittingZoom(zoom_);
    Layout(dpi_ * zoom_);
    KeepInsideWorkArea();
    session_.NoteZoom(zoom_);
    RememberPreferences();
}

// Ctrl and the wheel over the picture zoom a notch at a time.
void FormMain::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    if ((GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) == 0) return;
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (::WindowFromPoint(at) != picture_.Hwnd()) return;
    const int notches = wheel_.Add(GET_WHEEL_DELTA_WPARAM(wParam));
    if (notches != 0) SetZoom(zoom_ + notches);
}

// Keyboard focus comes back to the control that had it when the user
// returns to the window.
void FormMain::OnActivate(WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE) {
        focusBeforeDeactivation_ = ::GetFocus();
        return;
    }
    const HWND focus = focusBeforeDeactivation_ != nullptr && ::IsChild(window_, focusBeforeDeactivation_) &&
                               ::IsWindowEnabled(focusBeforeDeactivation_)
                           ? focusBeforeDeactivation_
                           : picture_.Hwnd();
    ::SetFocus(focus);
}

bool FormMain::Ask(const std::wstring& question, bool yesByDefault) {
    if (question_) return question_(question);
    const UINT buttons = yesByDefault ? MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1
                                      : MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
    return ::MessageBoxW(window_, question.c_str(), FormCaption, buttons) == IDYES;
}

void FormMain::Tell(Notice notice, const std::wstring& text) {
    if (notice_) {
        notice_(notice, text);
        return;
    }
    ::MessageBoxW(window_, text.c_str(), FormCaption,
                  MB_OK | (notice == Notice::Error ? MB_ICONERROR : MB_ICONWARNING));
}

}  // namespace zunar
