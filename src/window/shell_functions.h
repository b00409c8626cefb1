// The shell's calls for dropped files and the common Open dialog. They are
// needed only when the user drops a file or presses Ctrl+O, and importing
// their libraries would load much of the shell with every start, costing
// start-up time and memory; so each library is loaded on first use and kept.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

namespace zunar {

struct DropFunctions {
    UINT(WINAPI* dragQueryFile)(HDROP, UINT, wchar_t*, UINT) = nullptr;
    void(WINAPI* dragFinish)(HDROP) = nullptr;
};
// From shell32, loaded by the first call.
const DropFunctions& ShellDropFunctions();

using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
// From comdlg32, loaded by the first call; null where it cannot be loaded.
GetOpenFileNameFunction OpenDialogFunction();

// Hands the files of a drop back to the system.
void FinishDrop(HDROP drop);

}  // namespace zunar
