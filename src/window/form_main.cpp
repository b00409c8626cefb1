#include "window/form_main.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "display/api_bitmap.h"
#include "frame/file_name_check.h"
#include "frame/frame_file.h"
#include "window/circle_marking.h"
#include "window/dpi_functions.h"
#include "window/frame_folder.h"
#include "window/frame_number.h"
#include "window/keyboard_marking.h"
#include "window/open_dialog.h"
#include "window/save_guard.h"
#include "window/shortcuts.h"
#include "window/system_paths.h"
#include "window/tool_tips.h"
#include "window/window_procedure.h"

namespace zunar {
namespace {

const wchar_t* const FormClassName = L"ZunarFormMain";
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // fixed size
constexpr DWORD FormExStyle = WS_EX_ACCEPTFILES;  // files and folders can be dropped on it

// The circle a frame file holds, or nothing when there is no file to read.
std::optional<TrailerCircle> ReadCircleOf(const NameText& path) {
    FrameData frame{};
    if (ReadFrameFile(path, frame).Failed()) return std::nullopt;
    return TrailerOf(frame);
}

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

constexpr bool IsTableControl(ControlId id) {
    return id >= IdPictureZunar && id < IdPictureZunar + static_cast<int>(ControlTable.size());
}
constexpr std::size_t IndexOf(ControlId id) { return static_cast<std::size_t>(id - IdPictureZunar); }

// The table's ids run on from IdPictureZunar without a gap, so each indexes its own control.
constexpr bool TableIdsAreIndexes() {
    std::array<bool, ControlTable.size()> seen{};
    for (const ControlSpec& entry : ControlTable) {
        if (!IsTableControl(entry.id) || seen[IndexOf(entry.id)]) return false;
        seen[IndexOf(entry.id)] = true;
    }
    return true;
}
static_assert(TableIdsAreIndexes());

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassFor(const ControlSpec& entry) {
    switch (entry.kind) {
        case ControlKind::Text:
            return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | (entry.id == IdCommandSave ? DWORD{WS_DISABLED} : 0), 0};
        case ControlKind::Label:
        case ControlKind::Picture:
            break;
    }
    return {L"STATIC", SS_LEFT, 0};
}

}  // namespace

FormMain::FormMain(HINSTANCE instance)
    : instance_(instance), picture_(*this), accelerators_(CreateAccelerators()) {}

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

// Every control is made where it belongs and with its font, as a laid-out
// window would have it: moving seventeen controls afterwards would cost the
// start-up as much again as making them.
void FormMain::OnCreate() {
    dpi_ = WindowDpi(window_);
    const int scaleDpi = dpi_ * zoom_;
    fonts_ = CreateFontSet(scaleDpi);
    CreateControls(scaleDpi);
    CreateStatusBar(scaleDpi);
    SizeWindow(scaleDpi);
    toolTips_.Prepare(window_, instance_, FormToolTipTable());
    StartUp();
}

void FormMain::CreateControls(int scaleDpi) {
    for (const ControlSpec& entry : ControlTable) {
        const RECT r = ScaledRect(entry, scaleDpi);
        HWND& slot = controls_[IndexOf(entry.id)];
        if (entry.kind == ControlKind::Picture) {
            picture_.Create(window_, entry.id, entry.text, instance_);
            picture_.Place(r.left, r.top, scaleDpi);
            slot = picture_.Hwnd();
            continue;
        }
        const ControlClass control = ClassFor(entry);
        slot = ::CreateWindowExW(control.exStyle, control.name, entry.text, WS_CHILD | WS_VISIBLE | control.style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance_, nullptr);
        ::SendMessageW(slot, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(entry)), FALSE);
    }
}

HWND FormMain::Control(ControlId id) const {
    return IsTableControl(id) ? controls_[IndexOf(id)] : ::GetDlgItem(window_, id);
}

HFONT FormMain::FontOf(const ControlSpec& entry) const {
    return entry.font == ControlFont::FileName ? fonts_.fileName.Get()
           : entry.font == ControlFont::Label  ? fonts_.label.Get()
                                              : fonts_.message.Get();
}

// Places every control and sizes the window for scaleDpi, the monitor's DPI
// times the zoom; at 96 every rectangle is exactly the layout table's.
void FormMain::Layout(int scaleDpi) {
    // The old fonts live until every control has its new one.
    const FontSet oldFonts = std::exchange(fonts_, CreateFontSet(scaleDpi));
    for (const ControlSpec& entry : ControlTable) {
        const RECT r = ScaledRect(entry, scaleDpi);
        if (entry.kind == ControlKind::Picture) {
            picture_.Place(r.left, r.top, scaleDpi);
            continue;
        }
        const HWND control = Control(entry.id);
        ::SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(entry)), TRUE);
    }
    PlaceStatusBar(scaleDpi);
    SizeWindow(scaleDpi);
    toolTips_.FollowLayout(scaleDpi);
    // A resized window keeps its old bits where they were and asks only for
    // the strips it uncovered, so the picture would keep its old-scale copy
    // in a corner: everything is drawn again at the new scale, at once.
    ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The standard status bar, placed by the layout rather than by itself, so
// that it takes exactly its own strip under the controls at every scale.
void FormMain::CreateStatusBar(int scaleDpi) {
    const RECT r = StatusBarRect(scaleDpi);
    statusBar_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"",
                                   WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER |
                                       SBARS_TOOLTIPS,
                                   r.left, r.top, r.right - r.left, r.bottom - r.top, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdStatusBar)), instance_, nullptr);
    ::SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.message.Get()), FALSE);
}

void FormMain::PlaceStatusBar(int scaleDpi) {
    ::SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.message.Get()), FALSE);
    const RECT r = StatusBarRect(scaleDpi);
    ::SetWindowPos(statusBar_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(statusBar_, nullptr, TRUE);
}

void FormMain::SizeWindow(int scaleDpi) {
    const SIZE size = WindowSizeAt(scaleDpi);
    ::SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE FormMain::WindowSizeAt(int scaleDpi) const {
    // The caption and borders are as large as the system draws them for the window now.
    const RECT client{0, 0, Scale(ClientWidth96, scaleDpi), Scale(FormClientHeight96, scaleDpi)};
    const RECT frame = WindowRectForClient(client, FormStyle, FormExStyle, WindowDpi(window_));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The largest zoom up to the one wanted at which the window still fits the
// work area of its monitor.
void FormMain::SetZoom(int wanted) {
    const RECT work = WorkAreaOf(window_);
    int zoom = std::clamp(wanted, 1, MaxZoom);
    while (zoom > 1) {
        const SIZE size = WindowSizeAt(dpi_ * zoom);
        if (size.cx <= work.right - work.left && size.cy <= work.bottom - work.top) break;
        --zoom;
    }
    if (zoom == zoom_) return;
    zoom_ = zoom;
    Layout(dpi_ * zoom_);
    KeepInsideWorkArea();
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

void FormMain::OnDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout(dpi_ * zoom_);
}

// Ctrl and the wheel over the picture zoom, a notch at a time.
void FormMain::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    if ((GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) == 0) return;
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (::WindowFromPoint(at) != picture_.Hwnd()) return;
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if (delta != 0) SetZoom(zoom_ + (delta > 0 ? 1 : -1));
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

void FormMain::StartUp() {
    folder_ = CurrentFolder();
    StartOver();
}

// No frame, no circle and nothing to undo: how the window starts, and how it
// starts over in another folder.
void FormMain::StartOver() {
    ClearFrame(frame_);
    ConvertFrame(frame_, pixelImage_);  // dark green until a frame is loaded
    EnableControl(IdCommandSave, false);
    marking_ = false;  // first, so that giving up the pointer does not end a drag as a release
    if (::GetCapture() == picture_.Hwnd()) ::ReleaseCapture();
    circleMarked_ = false;
    history_.Start(CurrentMarking());
    beforePress_ = history_.Present();
    shownNumber_.reset();
    loadedCircle_.reset();
    saved_.reset();
    output_.reset();
    UpdateStatus();
}

void FormMain::OnCommand(int id, int code) {
    switch (id) {
        case IdKeyNextFrame:
            StepFrame(+1);
            return;
        case IdKeyPreviousFrame:
            StepFrame(-1);
            return;
        case IdKeySave:
            if (::IsWindowEnabled(Control(IdCommandSave))) CommandSaveClick();
            return;
        case IdKeySaveAndNext:
            OnSaveAndNextKey();
            return;
        case IdKeyOpen:
            OnOpenKey();
            return;
        case IdKeyZoomIn:
            SetZoom(zoom_ + 1);
            return;
        case IdKeyZoomOut:
            SetZoom(zoom_ - 1);
            return;
        case IdKeyZoomReset:
            SetZoom(1);
            return;
        case IdKeyUndo:
            UndoMarking();
            return;
        case IdKeyRedo:
            RedoMarking();
            return;
        case IDCANCEL:  // Escape, from the dialog keys
            CancelMarking();
            return;
        case IDOK:  // Enter, from the dialog keys
            if (::GetFocus() == Control(IdTextFileName)) CommandLoadClick();
            return;
        default:
            break;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
        case IdCommandLoad:
            CommandLoadClick();
            break;
        case IdCommandSave:
            CommandSaveClick();
            break;
        case IdCommandExit:
            CommandExitClick();
            break;
        default:
            break;
    }
}

// A file that cannot be read changes nothing: frame, picture and Save stay
// as they were. A file of the wrong length is shown, then the user is warned.
bool FormMain::CommandLoadClick() {
    // A number text the system would misread loads nothing, like a missing file.
    if (const FileOutcome named = CheckNumberText(ControlText(IdTextFileName)); named.Failed()) {
        RestoreShownNumber();
        Tell(Notice::Error, named.message);
        return false;
    }
    // Load is grey only while it reads. If it had the focus, the window
    // itself holds it meanwhile: a box would set up its caret and input
    // context only to give them up again at once.
    const bool loadHadFocus = ::GetFocus() == Control(IdCommandLoad);
    if (loadHadFocus) ::SetFocus(window_);
    EnableControl(IdCommandLoad, false);
    const std::wstring number = ControlText(IdTextFileName);
    const FileOutcome outcome = ReadFrameFile(PathOf(InputFileName(number)), frame_);
    if (!outcome.Failed()) {
        ConvertFrame(frame_, pixelImage_);
        ShowPixelImage();
        EnableControl(IdCommandSave, frame_[TrailerRadius] == 0);
        circleMarked_ = false;  // the loaded frame's own circle is not drawn and not nudged
        history_.Start(CurrentMarking());
        beforePress_ = history_.Present();  // a drag that goes on over a load is called off to the load
        NoteLoaded(number);
    }
    EnableControl(IdCommandLoad, true);
    if (loadHadFocus) ::SetFocus(Control(IdCommandLoad));
    if (outcome.Failed()) RestoreShownNumber();
    if (outcome.kind != FileOutcome::Kind::Ok) {
        Tell(outcome.Failed() ? Notice::Error : Notice::Warning, outcome.message);
    }
    return !outcome.Failed();
}

// After a failed load the box names the frame on display again, so that Save
// names it too; selected, so that typing replaces it.
void FormMain::RestoreShownNumber() {
    if (shownNumber_) SetControlText(IdTextFileName, *shownNumber_);
    const HWND box = Control(IdTextFileName);
    ::SetFocus(box);
    ::SendMessageW(box, EM_SETSEL, 0, -1);
}

bool FormMain::CommandSaveClick() {
    if (const FileOutcome named = CheckNumberText(ControlText(IdTextFileName)); named.Failed()) {
        Tell(Notice::Error, named.message);
        return false;
    }
    const std::wstring name = OutputFileName(ControlText(IdTextFileName));
    const std::wstring path = PathOf(name);
    if (!MaySave(name, path)) return false;
    const FileOutcome outcome = WriteFrameFile(frame_, path);
    if (outcome.Failed()) {
        Tell(Notice::Error, outcome.message);
        return false;
    }
    NoteSaved(name);
    return true;
}

// A circle the user saved is not replaced by none without asking.
bool FormMain::MaySave(const std::wstring& name, const std::wstring& path) {
    const TrailerCircle saving = TrailerOf(frame_);
    if (saving.radius != 0) return true;
    const std::optional<TrailerCircle> held = ReadCircleOf(path);
    if (!SaveReplacesACircleWithNone(saving, held)) return true;
    return Ask(ReplaceCircleQuestion(name, *held, saving));
}

// The output file is looked at once per load, so that the status bar can say
// what a save would replace; presses and moves never touch the disk.
void FormMain::NoteLoaded(const std::wstring& numberText) {
    shownNumber_ = numberText;
    loadedCircle_ = TrailerOf(frame_);
    saved_.reset();
    const std::wstring outputName = OutputFileName(numberText);
    output_ = StatusFacts::Output{outputName, ReadCircleOf(PathOf(outputName))};
    UpdateStatus();
}

void FormMain::NoteSaved(const std::wstring& name) {
    saved_ = StatusFacts::Saved{name, TrailerOf(frame_)};
    if (output_ && output_->name == name) output_->circle = saved_->circle;
    UpdateStatus();
}

void FormMain::UpdateStatus() {
    StatusFacts facts;
    facts.folder = folder_;
    facts.notFound = std::exchange(notFound_, std::nullopt);
    if (shownNumber_) facts.shown = InputFileName(*shownNumber_);
    facts.marking = marking_;
    // While a press lasts the trailer is empty; the centre is what there is to tell.
    facts.trailer = marking_ ? TrailerCircle{CentreByte(centreX_), CentreByte(centreY_), 0} : TrailerOf(frame_);
    facts.loaded = loadedCircle_;
    facts.saved = saved_;
    facts.output = output_;
    const std::wstring text = StatusText(facts);
    if (text == StatusBarText()) return;
    ::SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The line is often wider than the window; its tooltip shows all of it.
    ::SendMessageW(statusBar_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring FormMain::StatusBarText() const {
    const LRESULT length = ::SendMessageW(statusBar_, SB_GETTEXTLENGTHW, 0, 0);
    std::wstring text(static_cast<std::size_t>(LOWORD(length)) + 1, L'\0');
    ::SendMessageW(statusBar_, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(LOWORD(length)));
    return text;
}

// The next or previous frame's number, then a load exactly as by the button.
// Before any frame is loaded, the first step forward loads the number shown.
// Stepping past either end of a series changes nothing; the status bar says so.
void FormMain::StepFrame(int step) {
    const std::wstring shownText = ControlText(IdTextFileName);
    const std::optional<std::wstring> number =
        !shownNumber_ && step > 0 ? std::optional<std::wstring>(shownText) : StepFrameNumber(shownText, step);
    if (!number) return;
    const std::wstring name = InputFileName(*number);
    if (KindOf(PathOf(name)) == PathKind::Missing) {
        notFound_ = name;
        UpdateStatus();
        return;
    }
    SetControlText(IdTextFileName, *number);
    CommandLoadClick();
}

// Save, then on to the next frame; a save that did not happen holds the step.
void FormMain::OnSaveAndNextKey() {
    if (::IsWindowEnabled(Control(IdCommandSave)) && !CommandSaveClick()) return;
    StepFrame(+1);
}

void FormMain::OnOpenKey() {
    const std::optional<std::wstring> path = pickFile_ ? pickFile_(window_, folder_) : ChooseFrameFile(window_, folder_);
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
    const std::wstring path = FullPath(given);
    const PathKind kind = KindOf(path);
    if (kind == PathKind::Folder) {
        SwitchFolder(path);
        return;
    }
    const FolderAndName split = SplitPath(path);
    const std::optional<std::wstring> number = NumberTextOf(split.name);
    if (kind == PathKind::Missing && KindOf(split.folder) != PathKind::Folder) {
        Tell(Notice::Error, L"There is no folder " + split.folder + L", so " + split.name + L" could not be opened.");
        return;
    }
    if (!number) {
        Tell(Notice::Error, kind == PathKind::Missing
                                ? L"There is no folder or file " + path + L"."
                                : split.name + L" is not a frame file, so it was not opened.\n\nFrame files are named " +
                                      FrameFilePattern + L".");
        return;
    }
    SwitchFolder(split.folder);
    SetControlText(IdTextFileName, *number);
    CommandLoadClick();
}

// Another folder is another series: the window starts over there, as if it
// had been started in it, keeping only the number box.
void FormMain::SwitchFolder(const std::wstring& folder) {
    if (::CompareStringOrdinal(folder.c_str(), -1, folder_.c_str(), -1, TRUE) == CSTR_EQUAL) return;
    folder_ = folder;
    StartOver();
    ShowPixelImage();  // the frame of the old folder must not stay on screen
}

// Exit asks nothing and saves nothing.
void FormMain::CommandExitClick() { ::DestroyWindow(window_); }

void FormMain::OnPictureMouseDown(float x, float y) {
    // A press can only fall outside the frame while another button holds the
    // pointer; it cannot be a centre, so the gesture under way goes on.
    if (!IsInsideFrame(static_cast<int>(x), static_cast<int>(y))) return;
    if (!marking_) beforePress_ = CurrentMarking();
    centreX_ = x;
    centreY_ = y;
    SetControlText(IdTextCircleX, NumberText(static_cast<long>(x)));
    SetControlText(IdTextCircleY, NumberText(static_cast<long>(y)));
    frame_[TrailerCentreX] = 0;
    frame_[TrailerCentreY] = 0;
    frame_[TrailerRadius] = 0;
    marking_ = true;
    lastX_ = x;
    lastY_ = y;
    EnableControl(IdCommandSave, false);
    ShowPixelImage();
    UpdateStatus();
}

void FormMain::OnPictureMouseMove(float x, float y) {
    ShowReadout(x, y);
    if (marking_) {
        lastX_ = x;
        lastY_ = y;
        ShowPixelImage();  // wipes the previous rubber band
        const int radius = RadiusTo(x, y);
        DrawCircle(radius);
        SetControlText(IdTextR, NumberText(radius));
    } else {
        SetControlText(IdTextCircleX, NumberText(static_cast<long>(x)));
        SetControlText(IdTextCircleY, NumberText(static_cast<long>(y)));
    }
}

// Only a press on the picture starts a gesture, so only its release ends one.
void FormMain::OnPictureMouseUp(float x, float y) {
    if (!marking_) return;
    radius_ = static_cast<std::uint8_t>(RadiusTo(x, y));
    DrawCircle(radius_);
    frame_[TrailerCentreX] = CentreByte(centreX_);
    frame_[TrailerCentreY] = CentreByte(centreY_);
    frame_[TrailerRadius] = radius_;
    SetControlText(IdTextR, NumberText(radius_));
    marking_ = false;
    EnableControl(IdCommandSave, true);
    circleMarked_ = true;
    history_.Record(CurrentMarking());
    UpdateStatus();
}

int FormMain::RadiusTo(float x, float y) const {
    return RadiusFromDistance(PointerDistance(centreX_, centreY_, x, y));
}

void FormMain::DrawCircle(int radius) { picture_.DrawCircle(CentreByte(centreX_), CentreByte(centreY_), radius); }

// When another window takes the pointer mid-gesture, the gesture ends where
// the pointer was last seen, so the window is never left marking with no
// button held.
void FormMain::OnPictureCaptureLost() {
    if (marking_) OnPictureMouseUp(lastX_, lastY_);
}

// The keys change only a circle that is already marked, and never one that
// the pointer is still dragging out.
void FormMain::OnPictureNudge(Nudge nudge) {
    if (marking_ || !circleMarked_) return;
    const KeyedCircle now{CentreByte(centreX_), CentreByte(centreY_), radius_};
    const KeyedCircle next = Nudged(now, nudge);
    if (next != now) MarkFromKeyboard(next);
}

void FormMain::OnPictureMarkKey() {
    if (marking_ || circleMarked_) return;
    MarkFromKeyboard(FirstKeyedCircle);
}

void FormMain::OnPictureCancelKey() { CancelMarking(); }

// The same trailer, boxes, picture and Save as a release would leave.
void FormMain::MarkFromKeyboard(const KeyedCircle& circle) {
    centreX_ = static_cast<float>(circle.x);
    centreY_ = static_cast<float>(circle.y);
    radius_ = static_cast<std::uint8_t>(circle.radius);
    frame_[TrailerCentreX] = static_cast<std::uint8_t>(circle.x);
    frame_[TrailerCentreY] = static_cast<std::uint8_t>(circle.y);
    frame_[TrailerRadius] = radius_;
    SetControlText(IdTextCircleX, NumberText(circle.x));
    SetControlText(IdTextCircleY, NumberText(circle.y));
    SetControlText(IdTextR, NumberText(radius_));
    ShowPixelImage();
    DrawCircle(radius_);
    EnableControl(IdCommandSave, true);
    circleMarked_ = true;
    history_.Record(CurrentMarking());
    UpdateStatus();
}

// Escape during a drag: everything as it was before the press, and the
// pointer let go, so the release that follows finds nothing to finish.
void FormMain::CancelMarking() {
    if (!marking_) return;
    marking_ = false;  // first, so that giving up the capture does not end the gesture as a release
    if (::GetCapture() == picture_.Hwnd()) ::ReleaseCapture();
    RestoreMarking(beforePress_);
}

// Undo and redo wait for a drag to end: a drag under way is no step yet.
void FormMain::UndoMarking() {
    if (marking_ || !history_.CanUndo()) return;
    RestoreMarking(history_.Undo());
}

void FormMain::RedoMarking() {
    if (marking_ || !history_.CanRedo()) return;
    RestoreMarking(history_.Redo());
}

MarkingSnapshot FormMain::CurrentMarking() const {
    MarkingSnapshot s;
    s.trailer = {frame_[TrailerCentreX], frame_[TrailerCentreY], frame_[TrailerRadius]};
    s.centreX = centreX_;
    s.centreY = centreY_;
    s.radius = radius_;
    s.saveEnabled = ::IsWindowEnabled(Control(IdCommandSave)) != 0;
    s.textCircleX = ControlText(IdTextCircleX);
    s.textCircleY = ControlText(IdTextCircleY);
    s.textR = ControlText(IdTextR);
    s.circleMarked = circleMarked_;
    return s;
}

// The picture is the frame, with the circle marked since the load if there is one.
void FormMain::RestoreMarking(const MarkingSnapshot& snapshot) {
    frame_[TrailerCentreX] = snapshot.trailer[0];
    frame_[TrailerCentreY] = snapshot.trailer[1];
    frame_[TrailerRadius] = snapshot.trailer[2];
    centreX_ = snapshot.centreX;
    centreY_ = snapshot.centreY;
    radius_ = snapshot.radius;
    circleMarked_ = snapshot.circleMarked;
    SetControlText(IdTextCircleX, snapshot.textCircleX);
    SetControlText(IdTextCircleY, snapshot.textCircleY);
    SetControlText(IdTextR, snapshot.textR);
    ShowPixelImage();
    if (circleMarked_) DrawCircle(radius_);
    EnableControl(IdCommandSave, snapshot.saveEnabled);
    UpdateStatus();
}

// Outside the frame there are no samples to show, so the boxes are emptied.
void FormMain::ShowReadout(float x, float y) {
    const std::optional<Samples> samples = ReadoutAt(frame_, x, y);
    // The box captioned "V" shows Cb and the one captioned "U" shows Cr, as
    // users of the stored frames have always read them.
    SetControlText(IdTextY, samples ? NumberText(samples->y) : L"");
    SetControlText(IdTextU, samples ? NumberText(samples->cr) : L"");
    SetControlText(IdTextV, samples ? NumberText(samples->cb) : L"");
}

// The result is not needed: a refused transfer leaves the old picture up.
void FormMain::ShowPixelImage() { SetBitmapPixels(picture_.Surface(), pixelImage_); }

std::wstring FormMain::PathOf(const std::wstring& name) const { return JoinPath(folder_, name); }

std::wstring FormMain::ControlText(ControlId id) const {
    const HWND control = Control(id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Setting a text box repaints it, which is slow next to the rest of a pointer
// move and flickers, so a text that is already shown is left alone.
void FormMain::SetControlText(ControlId id, const std::wstring& text) {
    if (ControlText(id) != text) ::SetWindowTextW(Control(id), text.c_str());
}

// A disabled control cannot keep the focus, and Windows gives it to no one
// else: Tab, Enter and typing would then do nothing until the user clicks. So
// the focus moves on first, to where Tab would take it at that moment.
void FormMain::EnableControl(ControlId id, bool enabled) {
    const HWND control = Control(id);
    if ((::IsWindowEnabled(control) != 0) == enabled) return;
    if (!enabled && ::GetFocus() == control) {
        const HWND next = ::GetNextDlgTabItem(window_, control, FALSE);
        ::SetFocus(next != nullptr && next != control ? next : picture_.Hwnd());
    }
    ::EnableWindow(control, enabled ? TRUE : FALSE);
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
