// The peer for start-up time and memory: a Win32 program with the program's
// own controls at the same places (the layout table and the status bar), the
// same manifest and icon, the same common controls and the same three fonts,
// and no logic at all. What the program costs beyond this is what its own
// work costs.
#include <windows.h>
#include <commctrl.h>

#include "window/layout.h"

namespace {

using namespace zunar;

// Destroying the window posts WM_QUIT, which ends the loop in wWinMain; every other message takes
// default handling.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Text becomes an edit box and Button a push button. Every other kind, Picture included, becomes a
// static control.
const wchar_t* ClassOf(ControlKind kind) {
    return kind == ControlKind::Text ? L"EDIT" : kind == ControlKind::Button ? L"BUTTON" : L"STATIC";
}

// Only text and buttons take WS_TABSTOP, so the Tab handling in IsDialogMessageW moves focus
// between them and skips the static controls.
DWORD StyleOf(ControlKind kind) {
    return kind == ControlKind::Text     ? WS_TABSTOP | ES_AUTOHSCROLL
           : kind == ControlKind::Button ? WS_TABSTOP | BS_PUSHBUTTON
                                         : SS_LEFT;
}

// points100 is hundredths of a point, and the pixel height is points × dpi / 72. For example, 1200
// at 96 dpi gives MulDiv(1200, 96, 7200) = 16, and 1125 gives 15. The negative sign asks for that
// character height, not the cell height.
HFONT FontAtPoints(const wchar_t* face, BYTE charSet, int points100, int dpi) {
    LOGFONTW font{};
    font.lfHeight = -::MulDiv(points100, dpi, 72 * 100);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charSet;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return ::CreateFontIndirectW(&font);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = L"SameControlsWindow";
    ::RegisterClassExW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The window starts at its 96-dpi size because its dpi can only be read once it exists; it is
    // resized to the scaled size after the controls are placed.
    const HWND window = ::CreateWindowExW(0, L"SameControlsWindow", L"Same controls", style, CW_USEDEFAULT,
                                          CW_USEDEFAULT, ClientWidth96, FormClientHeight96, nullptr, nullptr, instance,
                                          nullptr);
    const int dpi = static_cast<int>(::GetDpiForWindow(window));

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi));
    // The message font comes from the system's non-client metrics at this window's dpi. It serves
    // every control not marked FileName or Label, and the status text too.
    const HFONT message = ::CreateFontIndirectW(&metrics.lfMessageFont);
    const HFONT fileName = FontAtPoints(L"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, 1200, dpi);
    const HFONT label = FontAtPoints(L"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, 1125, dpi);

    for (const ControlSpec& entry : ControlTable) {
        const RECT r = ScaledRect(entry, dpi);
        // Only edit boxes and pictures get the sunken client edge.
        const bool boxed = entry.kind == ControlKind::Text || entry.kind == ControlKind::Picture;
        // For a child window, the HMENU argument carries the control's id, so entry.id is passed
        // through it.
        const HWND control = ::CreateWindowExW(
            boxed ? WS_EX_CLIENTEDGE : 0, ClassOf(entry.kind), entry.text, WS_CHILD | WS_VISIBLE | StyleOf(entry.kind),
            r.left, r.top, r.right - r.left, r.bottom - r.top, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
        const HFONT font = entry.font == ControlFont::FileName ? fileName
                           : entry.font == ControlFont::Label  ? label
                                                              : message;
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The status area under the controls, as the program has it: a text that wraps.
    const RECT bar = StatusTextRect(dpi, Scale(StatusBarHeight96, dpi));
    // SS_EDITCONTROL wraps the text the way a multiline edit box does. SS_NOPREFIX shows '&'
    // literally rather than as an accelerator mark.
    const DWORD barStyle = SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL | SS_NOTIFY;
    const HWND statusBar = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | barStyle, bar.left,
                                             bar.top, bar.right - bar.left, bar.bottom - bar.top, window,
                                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdStatusBar)), instance,
                                             nullptr);
    ::SendMessageW(statusBar, WM_SETFONT, reinterpret_cast<WPARAM>(message), FALSE);
    // AdjustWindowRectExForDpi adds the caption and borders that this style has at this dpi. The
    // client area then comes out at exactly the scaled layout size, and SWP_NOMOVE keeps the
    // position the system chose.
    RECT frame{0, 0, Scale(ClientWidth96, dpi), Scale(FormClientHeight96, dpi)};
    ::AdjustWindowRectExForDpi(&frame, style, FALSE, 0, static_cast<UINT>(dpi));
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);
    MSG msg{};
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // A message that IsDialogMessageW handles, such as Tab between controls, has already been
        // processed and must not be dispatched again.
        if (::IsDialogMessageW(window, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The fonts outlive every control that shows them.
    ::DeleteObject(message);
    ::DeleteObject(fileName);
    ::DeleteObject(label);
    return 0;
}
