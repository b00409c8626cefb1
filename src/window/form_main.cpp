#include "window/form_main.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <variant>

#include "session/file_opening.h"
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

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

std::wstring WindowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

FormMain::FormMain(HINSTANCE instance, std::wstring settingsKey)
    : instance_(instance), settings_(std::move(settingsKey)), picture_(*this), accelerators_(CreateAccelerators()) {
    session_.SetSuggester([this](const FrameData& frame, const std::optional<TrailerCircle>& prior) {
        return Suggest(frame, prior);
    });
}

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

// Start-up: no frame and no circle, in the process's current folder, Save
// grey, and the picture's plain background until the first load or press.
void FormMain::OnCreate() {
    dpi_ = WindowDpi(window_);
    const int scaleDpi = dpi_ * zoom_;
    controls_.Create(window_, instance_, picture_, scaleDpi);
    const SIZE size = WindowSizeAt(scaleDpi);
    ::SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolTips_.Prepare(window_, instance_, FormToolTipTable());
    renderer_.StartFromTable(window_);
    RestoreSettings();
    session_.StartIn(CurrentFolder());
    Render();
}

// What the last run remembered: a missing or garbled value is its default.
// The window still works where it was started; the last folder opened is
// only where the Open dialog starts.
void FormMain::RestoreSettings() {
    const Settings settings = settings_.Load();
    session_.SetSuggestionsOn(settings.suggestionsOn);
    lastFolderOpened_ = settings.lastFolder;
    SetZoom(settings.zoom);
}

void FormMain::RememberSettings() const {
    settings_.Save(Settings{session_.SuggestionsOn(), zoom_, lastFolderOpened_});
}

// The finder's working memory is made when a frame first needs it, not at
// start-up, which wants neither the time nor the memory.
std::optional<TrailerCircle> FormMain::Suggest(const FrameData& frame, const std::optional<TrailerCircle>& prior) {
    if (!finder_) finder_ = std::make_unique<CircleFinder>();
    const FinderAnswer answer = finder_->Find(frame, prior);
    if (!answer.suggestion) return std::nullopt;
    return answer.suggestion->circle;
}

void FormMain::OnCommand(int id, int code) {
    switch (id) {
        case IdKeyNextFrame:
            return Step(+1);
        case IdKeyPreviousFrame:
            return Step(-1);
        case IdKeySave:
            return SaveIfAllowed();
        case IdKeySaveAndNext:
            return SaveAndNext();
        case IdKeyOpen:
            return OnOpenKey();
        case IdKeyZoomIn:
            return SetZoom(zoom_ + 1);
        case IdKeyZoomOut:
            return SetZoom(zoom_ - 1);
        case IdKeyZoomReset:
            return SetZoom(1);
        case IdKeyUndo:
            session_.Undo();
            return Render();
        case IdKeyRedo:
            session_.Redo();
            return Render();
        case IdKeyAcceptSuggestion:
            session_.AcceptSuggestion();
            return Render();
        case IdKeyToggleSuggestions:
            return ToggleSuggestions();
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
            return Load();
        case IdCommandSave:
            Save();
            return;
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
    session_.SetNumberText(typed);
    Render();
}

// Enter loads from the number box, and on the picture accepts the suggestion.
void FormMain::OnEnterKey() {
    const HWND focus = ::GetFocus();
    if (focus == Control(IdTextFileName)) return Load();
    if (focus == picture_.Hwnd() && session_.AcceptSuggestion()) Render();
}

void FormMain::ToggleSuggestions() {
    session_.SetSuggestionsOn(!session_.SuggestionsOn());
    RememberSettings();
    Render();
}

void FormMain::Load() {
    ReadWithLoadGrey([this] { return session_.Load(); });
}

void FormMain::Step(int step) {
    ReadWithLoadGrey([this, step] { return session_.Step(step); });
}

// Load is grey while a frame is read, and Save's state is shown meanwhile,
// so a focused Save that turns grey hands the focus past Load. If Load had
// the focus, the window itself holds it meanwhile: a box would set up its
// caret and input context only to give them up again at once.
template <class Command>
void FormMain::ReadWithLoadGrey(Command command) {
    const HWND load = Control(IdCommandLoad);
    const bool loadHadFocus = ::GetFocus() == load;
    if (loadHadFocus) ::SetFocus(window_);
    ::EnableWindow(load, FALSE);
    const CommandResult result = command();
    Render();
    ::EnableWindow(load, TRUE);
    if (loadHadFocus) ::SetFocus(load);
    Report(result);
}

// The output is read once, a question asked if it holds another picture or a
// circle that the save would lose, and the frame written.
bool FormMain::Save() {
    std::variant<SavePlan, zunar::Notice> planned = session_.PlanSave();
    if (const zunar::Notice* refused = std::get_if<zunar::Notice>(&planned)) {
        Render();
        Tell(refused->kind, refused->text);
        return false;
    }
    const SavePlan& plan = std::get<SavePlan>(planned);
    if (plan.question && !Ask(*plan.question)) {
        session_.DeclineSave(plan);
        Render();
        return false;
    }
    const CommandResult result = session_.Save(plan);
    Finish(result);
    return result.done;
}

void FormMain::SaveIfAllowed() {
    if (session_.Editor().SaveEnabled()) Save();
}

// Save, then on to the next frame; a save that did not happen holds the step.
void FormMain::SaveAndNext() {
    if (session_.Editor().SaveEnabled() && !Save()) return;
    Step(+1);
}

void FormMain::Finish(const CommandResult& result) {
    Render();
    Report(result);
}

// After a refused load the box names the frame shown again, selected, so
// that typing replaces it; then the user is told why.
void FormMain::Report(const CommandResult& result) {
    if (result.selectNumberBox) {
        const HWND box = Control(IdTextFileName);
        ::SetFocus(box);
        ::SendMessageW(box, EM_SETSEL, 0, -1);
    }
    if (result.notice) Tell(result.notice->kind, result.notice->text);
}

void FormMain::Render() { renderer_.Render(ViewOf(session_), session_.Image()); }

std::wstring FormMain::StatusBarText() const {
    const HWND bar = controls_.StatusBar();
    const LRESULT length = ::SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0);
    std::wstring text(static_cast<std::size_t>(LOWORD(length)) + 1, L'\0');
    ::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(LOWORD(length)));
    return text;
}

void FormMain::OnOpenKey() {
    const std::wstring folder = lastFolderOpened_.value_or(session_.Folder());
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

void FormMain::OpenPath(const std::wstring& given) {
    const OpenTarget target = TargetOfPath(FullPath(given), store_);
    if (target.refusal) return Tell(Notice::Error, *target.refusal);
    lastFolderOpened_ = target.folder;
    RememberSettings();
    if (!target.numberText) {
        session_.SwitchFolder(target.folder);
        return Render();
    }
    ReadWithLoadGrey([&] { return session_.OpenFrame(target.folder, *target.numberText); });
}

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

void FormMain::OnPictureNudge(Nudge nudge) {
    session_.Nudge(nudge);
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
    const SIZE size = WindowSizeAt(scaleDpi);
    ::SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolTips_.FollowLayout(scaleDpi);
    // A resized window keeps its old bits where they were and asks only for
    // the strips it uncovered, so the picture would keep its old-scale copy
    // in a corner: everything is drawn again at the new scale, at once.
    ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

SIZE FormMain::WindowSizeAt(int scaleDpi) const {
    // The caption and borders are as large as the system draws them for the window now.
    const RECT client{0, 0, Scale(ClientWidth96, scaleDpi), Scale(FormClientHeight96, scaleDpi)};
    const RECT frame = WindowRectForClient(client, FormStyle, FormExStyle, WindowDpi(window_));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The largest zoom up to the one wanted at which the window still fits the
// work area of its monitor.
int FormMain::FittingZoom(int wanted) const {
    const RECT work = WorkAreaOf(window_);
    int zoom = std::clamp(wanted, 1, MaxZoom);
    while (zoom > 1) {
        const SIZE size = WindowSizeAt(dpi_ * zoom);
        if (size.cx <= work.right - work.left && size.cy <= work.bottom - work.top) break;
        --zoom;
    }
    return zoom;
}

void FormMain::SetZoom(int wanted) {
    const int zoom = FittingZoom(wanted);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    Layout(dpi_ * zoom_);
    KeepInsideWorkArea();
    RememberSettings();
}

// A window that grew keeps its top-left corner unless that would push its
// other edges off the work area.
void FormMain::KeepInsideWorkArea() {
    const RECT work = WorkAreaOf(window_);
    RECT r{};
    ::GetWindowRect(window_, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int left = std::max<int>(work.left, std::min<int>(r.left, work.right - width));
    const int top = std::max<int>(work.top, std::min<int>(r.top, work.bottom - height));
    if (left != r.left || top != r.top) {
        ::SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Windows asks the size the window will take at the new DPI before it
// suggests a rectangle: the window's own, so the suggestion is the one used.
bool FormMain::OnGetDpiScaledSize(int dpi, SIZE& size) const {
    const RECT client{0, 0, Scale(ClientWidth96, dpi * zoom_), Scale(FormClientHeight96, dpi * zoom_)};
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
}

// Ctrl and the wheel over the picture zoom a notch at a time. Precision
// touchpads send small turns; they add up to a notch before the zoom moves,
// and a turn the other way starts the count again.
void FormMain::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    if ((GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) == 0) return;
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (::WindowFromPoint(at) != picture_.Hwnd()) return;
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if ((delta > 0) != (wheelDelta_ > 0)) wheelDelta_ = 0;
    wheelDelta_ += delta;
    const int notches = wheelDelta_ / WHEEL_DELTA;
    if (notches == 0) return;
    wheelDelta_ -= notches * WHEEL_DELTA;
    SetZoom(zoom_ + notches);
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

bool FormMain::Ask(const std::wstring& question) {
    if (question_) return question_(question);
    return ::MessageBoxW(window_, question.c_str(), FormCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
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
