// Owners for the few USER handles the window keeps.
#pragma once

#include <windows.h>

#include "display/gdi_objects.h"
#include "window/shell_functions.h"

namespace zunar {

using AcceleratorTable = OwnedHandle<HACCEL, &::DestroyAcceleratorTable>;

// The files of one drop, handed back to the system when read.
using DroppedFiles = OwnedHandle<HDROP, &FinishDrop>;

}  // namespace zunar
