// What the system says about paths the user gives: the process's current
// folder, a path made full, and whether a path names a file, a folder or
// nothing. The plain string work on paths is frame_folder's.
#pragma once

#include <string>

#include "session/frame_store.h"

namespace zunar {

std::wstring CurrentFolder();

// A path as the user gave it, made full against the process's current
// folder, without a trailing separator unless it is a root such as "C:\".
std::wstring FullPath(const std::wstring& path);


// Anything but a clear "not there" counts as a file, so that a load tells
// the system's reason rather than the file's absence.
PathKind KindOf(const std::wstring& path);

}  // namespace zunar
