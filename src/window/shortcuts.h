// The window's keyboard shortcuts (the tooltips that name them are in tool_tips.h).
#pragma once

#include <windows.h>

#include "window/user_handles.h"

namespace zunar {

// Page Down / Page Up, Ctrl+Page Down (save, then next), Ctrl+S, Ctrl+O,
// Ctrl+Plus / Ctrl+Minus / Ctrl+0, Ctrl+Z /
// Ctrl+Y / Ctrl+Shift+Z, Ctrl+Enter (accept the suggested circle), Ctrl+G
// (suggestions off and on), as WM_COMMAND with the IdKey... commands of the layout.
AcceleratorTable CreateAccelerators();

// A key that a text box with the focus uses itself, so no shortcut may take
// it: Ctrl+Z there undoes the typing, not the marking.
bool IsTextBoxOwnKey(const MSG& message);

}  // namespace zunar
