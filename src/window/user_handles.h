// Owners for the few USER handles the window keeps.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "display/gdi_objects.h"

namespace zunar {

using AcceleratorTable = OwnedHandle<HACCEL, &::DestroyAcceleratorTable>;

// The files of one drop, handed back to the system when read.
using DroppedFiles = OwnedHandle<HDROP, &::DragFinish>;

}  // namespace zunar
