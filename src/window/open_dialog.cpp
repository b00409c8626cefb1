#include "window/open_dialog.h"

#include <commdlg.h>

#include "window/shell_functions.h"

namespace zunar {

std::optional<std::wstring> ChooseFrameFile(HWND owner, const std::wstring& folder) {
    // Room for the long paths the system allows. The folder goes in as the
    // path of the file name, not as the initial folder: since Windows 7 the
    // initial folder loses to the last one the user chose whenever it equals
    // the one given the first time, while a path in the file name always wins.
    std::wstring path = folder.empty() || folder.back() == L'\\' ? folder : folder + L"\\";
    path.resize(32768, L'\0');
    static const wchar_t filter[] = L"Frame files (zunar*.bin)\0zunar*.bin\0";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = L"Open a frame file";
    // The window keeps its own folder; the dialog must not move the process's.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const GetOpenFileNameFunction getOpenFileName = OpenDialogFunction();
    if (getOpenFileName == nullptr || !getOpenFileName(&dialog)) return std::nullopt;
    path.resize(path.find(L'\0'));
    return path;
}

}  // namespace zunar
