// What the system says about paths the user gives: the process's current
// folder, a path made full (FullPath, which zunar-frames shares), and whether
// a path names a file, a folder or nothing. The plain string work on paths is
// frame_file_names'.
#pragma once

#include <string>

#include "frame/file_paths.h"
#include "session/frame_store.h"

namespace zunar {

std::wstring CurrentFolder();

// Anything but a clear "not there" counts as a file, so that a load tells
// the system's reason rather than the file's absence.
PathKind KindOf(const std::wstring& path);

}  // namespace zunar
