// The per-monitor DPI calls exist only from Windows 10 version 1607. They are
// looked up when the program starts, so that it also starts on Windows 7, 8.1
// and early 10, where the system DPI (the one DPI of every monitor there, or
// the one the system scales the program's windows from) stands in for them.
#pragma once

#include <windows.h>

namespace zunar {

struct DpiFunctions {
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;
};

// What this system has, looked up in user32 once.
const DpiFunctions& SystemDpiFunctions();

// The DPI the window is shown at, or the system DPI where the system cannot say.
int WindowDpi(HWND window, const DpiFunctions& functions = SystemDpiFunctions());

// The window rectangle around `client` for a window of that style at `dpi`;
// where the system cannot size frames for a DPI, as it sizes them for all.
RECT WindowRectForClient(RECT client, DWORD style, DWORD exStyle, int dpi,
                         const DpiFunctions& functions = SystemDpiFunctions());

// The system's message font as it would be at 96 DPI.
LOGFONTW MessageFontAt96(const DpiFunctions& functions = SystemDpiFunctions());

}  // namespace zunar
