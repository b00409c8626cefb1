// The window's keyboard shortcuts, and the tooltips that name them on the buttons.
#pragma once

#include <windows.h>

#include "window/user_handles.h"

namespace zunar {

// Page Down / Page Up, Ctrl+S, Ctrl+Plus / Ctrl+Minus / Ctrl+0, as WM_COMMAND
// with the IdKey... commands of the layout.
AcceleratorTable CreateAccelerators();

// A tooltip on each button naming its keys; the tooltip window is owned by
// `form` and goes with it.
void CreateButtonToolTips(HWND form, HINSTANCE instance);

}  // namespace zunar
