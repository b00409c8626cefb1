/*
 * Returns the process's current folder as a wide string.
 */
#include "window/system_paths.h"

#include <windows.h>

namespace zunar {

std::wstring CurrentFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    // A larger result is the size needed with the terminator; a failed call's zero leaves the
    // string empty.
    if (length > folder.size()) {
        folder.resize(length);
        length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    }
    folder.resize(length);
    return folder;
}

}  // namespace zunar
