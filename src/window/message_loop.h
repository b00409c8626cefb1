#pragma once

#include "window/form_main.h"

namespace zunar {

// Delivers messages until the window is gone, with the window's keyboard
// shortcuts and the keyboard interface of a dialog (Tab and Shift+Tab
// between controls, Enter). Returns the exit code.
int RunMessageLoop(FormMain& form);

}  // namespace zunar
