// What a path the user hands the program opens: the command-line argument,
// a file or folder dropped on the window, or the Open dialog's choice.
#pragma once

#include <optional>
#include <string>

#include "session/frame_store.h"

namespace zunar {

struct OpenTarget {
    std::wstring folder;                     // the folder to work in
    std::optional<std::wstring> numberText;  // the frame to load there; nothing for a folder alone
    std::optional<std::wstring> refusal;     // why nothing is opened, for the user
};

// `fullPath` is already made full. A folder is switched to; a frame file
// zunar<number>.bin opens its folder and loads it (a missing one too, in a
// folder that exists, so that the load says why); anything else is refused.
OpenTarget TargetOfPath(const std::wstring& fullPath, FrameStore& store);

}  // namespace zunar
