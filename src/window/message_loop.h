#pragma once

#include <windows.h>

namespace zunar {

// Delivers messages until the window is gone, with the keyboard interface of
// a dialog (Tab and Shift+Tab between controls). Returns the exit code.
int RunMessageLoop(HWND window);

}  // namespace zunar
