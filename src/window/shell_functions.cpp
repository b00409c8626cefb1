#include "window/shell_functions.h"

#include <string>

#include "window/library_functions.h"

namespace zunar {
namespace {

// From the system folder by its full name, never from the frames' folder or
// the program's; loaded for the rest of the process's life, like an imported
// library.
HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return ::LoadLibraryW(path.c_str());
}

}  // namespace

const DropFunctions& ShellDropFunctions() {
    static const DropFunctions functions = [] {
        DropFunctions f;
        const HMODULE shell32 = LoadSystemLibrary(L"shell32.dll");
        LookUp(shell32, "DragQueryFileW", f.dragQueryFile);
        LookUp(shell32, "DragFinish", f.dragFinish);
        return f;
    }();
    return functions;
}

GetOpenFileNameFunction OpenDialogFunction() {
    static const GetOpenFileNameFunction function = [] {
        GetOpenFileNameFunction f = nullptr;
        LookUp(LoadSystemLibrary(L"comdlg32.dll"), "GetOpenFileNameW", f);
        return f;
    }();
    return function;
}

void FinishDrop(HDROP drop) {
    if (ShellDropFunctions().dragFinish != nullptr) ShellDropFunctions().dragFinish(drop);
}

}  // namespace zunar
