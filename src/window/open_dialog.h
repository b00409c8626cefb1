// The standard Open dialog, for choosing a frame file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zunar {

// Starts in `folder` and shows zunar*.bin files; the full path of the file
// chosen, or nothing when the user cancels. The process's current directory
// is left as it was.
std::optional<std::wstring> ChooseFrameFile(HWND owner, const std::wstring& folder);

}  // namespace zunar
