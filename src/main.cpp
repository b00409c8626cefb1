// Zunar H8 Suite ADD: marks one circle on each of a series of camera frames.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>

#include "window/form_main.h"
#include "window/message_loop.h"

namespace {

struct LocalFreer {
    void operator()(wchar_t** arguments) const { ::LocalFree(arguments); }
};

// The one optional argument: a folder to work in, or a frame file to open
// ("Open with", or a file dropped on the program's icon).
std::optional<std::wstring> StartPath() {
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreer> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (!arguments || count < 2) return std::nullopt;
    return std::wstring(arguments.get()[1]);
}

}  // namespace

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
    if (const std::optional<std::wstring> path = StartPath()) form.OpenPath(*path);
    return zunar::RunMessageLoop(form);
}
