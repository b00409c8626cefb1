// What the system says about paths the user gives: the process's current
// folder, and a path made full (FullPath, which zunar-frames shares). The
// plain string work on paths is file_paths'; what a path names is the disk
// store's to ask.
#pragma once

#include <string>

#include "frame/file_paths.h"

namespace zunar {

std::wstring CurrentFolder();

}  // namespace zunar
