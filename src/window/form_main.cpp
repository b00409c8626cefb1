#include "window/form_main.h"

#include <utility>

#include "display/api_bitmap.h"
#include "frame/frame_file.h"
#include "window/circle_marking.h"
#include "window/window_procedure.h"

namespace zunar {
namespace {

const wchar_t* const FormClassName = L"ZunarFormMain";
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // fixed size
constexpr DWORD FormExStyle = 0;

// Font sizes in hundredths of a point.
constexpr int FileNamePoints100 = 1200;
constexpr int LabelPoints100 = 1125;
const wchar_t* const JapaneseGothicFace = L"ＭＳ Ｐゴシック";

bool FaceIsInstalled(const wchar_t* face, BYTE charSet) {
    LOGFONTW wanted{};
    wanted.lfCharSet = charSet;
    ::lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    const WindowDc screen(nullptr);
    ::EnumFontFamiliesExW(
        screen.Get(), &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The system's message font, as it is at 96 DPI.
LOGFONTW MessageFont96() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, BaseDpi);
    return metrics.lfMessageFont;
}

// The Japanese Gothic face at the given size. Where it is not installed the
// message font's face stands in at the same size: a substitute chosen by
// character set alone may lack even the Latin letters of the captions.
FontHandle CreateFaceFont(int points100, int scaleDpi) {
    LOGFONTW font{};
    if (FaceIsInstalled(JapaneseGothicFace, SHIFTJIS_CHARSET)) {
        font.lfCharSet = SHIFTJIS_CHARSET;
        ::lstrcpynW(font.lfFaceName, JapaneseGothicFace, LF_FACESIZE);
    } else {
        font = MessageFont96();
    }
    font.lfHeight = -::MulDiv(points100, scaleDpi, 72 * 100);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    return FontHandle(::CreateFontIndirectW(&font));
}

FontHandle CreateMessageFont(int scaleDpi) {
    LOGFONTW font = MessageFont96();
    font.lfHeight = ::MulDiv(font.lfHeight, scaleDpi, BaseDpi);
    return FontHandle(::CreateFontIndirectW(&font));
}

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassFor(const ControlSpec& spec) {
    switch (spec.kind) {
        case ControlKind::Text:
            return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", static_cast<DWORD>(WS_TABSTOP | BS_PUSHBUTTON | (spec.id == IdCommandSave ? WS_DISABLED : 0)), 0};
        case ControlKind::Label:
        case ControlKind::Picture:
            break;
    }
    return {L"STATIC", SS_LEFT, 0};
}

}  // namespace

FormMain::FormMain(HINSTANCE instance) : instance_(instance), picture_(*this) {}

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
                      ClientWidth96, ClientHeight96, nullptr, nullptr, instance_, this);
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
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void FormMain::OnCreate() {
    CreateControls();
    Layout(static_cast<int>(::GetDpiForWindow(window_)));
    StartUp();
}

void FormMain::CreateControls() {
    for (const ControlSpec& spec : ControlTable) {
        if (spec.kind == ControlKind::Picture) {
            picture_.Create(window_, spec.id, instance_);
            continue;
        }
        const ControlClass control = ClassFor(spec);
        ::CreateWindowExW(control.exStyle, control.name, spec.text, WS_CHILD | WS_VISIBLE | control.style, 0, 0,
                          spec.width, spec.height, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                          instance_, nullptr);
    }
}

// Places every control and sizes the window for scaleDpi, the monitor's DPI
// times the zoom; at 96 every rectangle is exactly the layout table's.
void FormMain::Layout(int scaleDpi) {
    // The old fonts live until every control has its new one.
    FontSet oldFonts = std::exchange(fonts_, CreateFonts(scaleDpi));
    for (const ControlSpec& spec : ControlTable) {
        const RECT r = ScaledRect(spec, scaleDpi);
        if (spec.kind == ControlKind::Picture) {
            picture_.Place(r.left, r.top, scaleDpi);
            continue;
        }
        const HWND control = Control(spec.id);
        ::SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        const HFONT font = spec.font == ControlFont::FileName ? fonts_.fileName.Get()
                           : spec.font == ControlFont::Label  ? fonts_.label.Get()
                                                              : fonts_.message.Get();
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    RECT frame{0, 0, Scale(ClientWidth96, scaleDpi), Scale(ClientHeight96, scaleDpi)};
    ::AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, FormExStyle, ::GetDpiForWindow(window_));
    ::SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

FormMain::FontSet FormMain::CreateFonts(int scaleDpi) {
    return FontSet{CreateMessageFont(scaleDpi), CreateFaceFont(FileNamePoints100, scaleDpi),
                   CreateFaceFont(LabelPoints100, scaleDpi)};
}

void FormMain::OnDpiChanged(int dpi, const RECT& suggested) {
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout(dpi);
}

// Keyboard focus comes back to the control that had it when the user
// returns to the window.
void FormMain::OnActivate(WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE) {
        focusBeforeDeactivation_ = ::GetFocus();
        return;
    }
    const HWND focus = focusBeforeDeactivation_ != nullptr && ::IsChild(window_, focusBeforeDeactivation_)
                           ? focusBeforeDeactivation_
                           : picture_.Hwnd();
    ::SetFocus(focus);
}

void FormMain::StartUp() {
    ClearFrame(frame_);
    ConvertFrame(frame_, pixelImage_);  // dark green until a frame is loaded
    EnableControl(IdCommandSave, false);
    marking_ = false;
}

void FormMain::OnCommand(int id, int code) {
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
void FormMain::CommandLoadClick() {
    EnableControl(IdCommandLoad, false);
    const FileOutcome outcome = ReadFrameFile(InputFileName(ControlText(IdTextFileName)), frame_);
    if (!outcome.Failed()) {
        ConvertFrame(frame_, pixelImage_);
        ShowPixelImage();
        EnableControl(IdCommandSave, frame_[TrailerRadius] == 0);
    }
    EnableControl(IdCommandLoad, true);
    if (outcome.kind != FileOutcome::Kind::Ok) {
        Tell(outcome.Failed() ? Notice::Error : Notice::Warning, outcome.message);
    }
}

void FormMain::CommandSaveClick() {
    const FileOutcome outcome = WriteFrameFile(frame_, OutputFileName(ControlText(IdTextFileName)));
    if (outcome.Failed()) Tell(Notice::Error, outcome.message);
}

// Exit asks nothing and saves nothing.
void FormMain::CommandExitClick() { ::DestroyWindow(window_); }

void FormMain::OnPictureMouseDown(float x, float y) {
    // A press can only fall outside the frame while another button holds the
    // pointer; it cannot be a centre, so the gesture under way goes on.
    if (!IsInsideFrame(static_cast<int>(x), static_cast<int>(y))) return;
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
}

void FormMain::OnPictureMouseMove(float x, float y) {
    ShowReadout(x, y);
    if (marking_) {
        lastX_ = x;
        lastY_ = y;
        ShowPixelImage();  // wipes the previous rubber band
        const int radius = RadiusFromDistance(PointerDistance(centreX_, centreY_, x, y));
        picture_.DrawCircle(CentreByte(centreX_), CentreByte(centreY_), radius);
        SetControlText(IdTextR, NumberText(radius));
    } else {
        SetControlText(IdTextCircleX, NumberText(static_cast<long>(x)));
        SetControlText(IdTextCircleY, NumberText(static_cast<long>(y)));
    }
}

// Only a press on the picture starts a gesture, so only its release ends one.
void FormMain::OnPictureMouseUp(float x, float y) {
    if (!marking_) return;
    radius_ = static_cast<std::uint8_t>(RadiusFromDistance(PointerDistance(centreX_, centreY_, x, y)));
    picture_.DrawCircle(CentreByte(centreX_), CentreByte(centreY_), radius_);
    frame_[TrailerCentreX] = CentreByte(centreX_);
    frame_[TrailerCentreY] = CentreByte(centreY_);
    frame_[TrailerRadius] = radius_;
    SetControlText(IdTextR, NumberText(radius_));
    marking_ = false;
    EnableControl(IdCommandSave, true);
}

// When another window takes the pointer mid-gesture, the gesture ends where
// the pointer was last seen, so the window is never left marking with no
// button held.
void FormMain::OnPictureCaptureLost() {
    if (marking_) OnPictureMouseUp(lastX_, lastY_);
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

std::wstring FormMain::ControlText(ControlId id) const {
    const HWND control = Control(id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void FormMain::SetControlText(ControlId id, const std::wstring& text) { ::SetWindowTextW(Control(id), text.c_str()); }

void FormMain::EnableControl(ControlId id, bool enabled) { ::EnableWindow(Control(id), enabled ? TRUE : FALSE); }

void FormMain::Tell(Notice notice, const std::wstring& text) {
    if (notice_) {
        notice_(notice, text);
        return;
    }
    ::MessageBoxW(window_, text.c_str(), FormCaption,
                  MB_OK | (notice == Notice::Error ? MB_ICONERROR : MB_ICONWARNING));
}

}  // namespace zunar
