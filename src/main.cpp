// Zunar H8 Suite ADD: marks one circle on each of a series of camera frames.
#include <windows.h>
#include <commctrl.h>

#include "window/form_main.h"
#include "window/message_loop.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);

    zunar::FormMain form(instance);
    if (!form.Create()) {
        ::MessageBoxW(nullptr, L"The main window could not be created.", zunar::FormCaption, MB_OK | MB_ICONERROR);
        return 1;
    }
    form.Show(showCommand);
    return zunar::RunMessageLoop(form);
}
