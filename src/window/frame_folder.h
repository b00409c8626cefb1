// The folder the window works in and the frame files in it. The names and
// paths follow the rules both programs share (frame/frame_file_names.h): full
// paths built from the folder and a file name, a path split at its last
// separator, and the number text a frame file's name carries.
#pragma once

#include <string>

#include "frame/frame_file_names.h"

namespace zunar {

using FolderAndName = PathParts<std::wstring>;

// What the user is told when a name does not fit.
inline constexpr const wchar_t* FrameFilePattern = L"zunar<number>.bin, for example zunar001.bin";

}  // namespace zunar
