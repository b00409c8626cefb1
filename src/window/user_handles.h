// Owners for the few USER handles the window keeps.
#pragma once

#include <windows.h>

#include "display/gdi_objects.h"

namespace zunar {

using AcceleratorTable = OwnedHandle<HACCEL, &::DestroyAcceleratorTable>;

}  // namespace zunar
