// Zunar H8 Suite ADD: marks one circle on each of a series of camera frames.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "circle_finder/circle_finder.h"
#include "session/finder_suggester.h"
#include "session/frame_session.h"
#include "session/disk_frame_store.h"
#include "window/form_main.h"
#include "window/message_loop.h"
#include "window/settings_store.h"

namespace {

// The one optional argument: a folder to work in, or a frame file to open
// ("Open with", or a file dropped on the program's icon). The C runtime has
// already split the command line, so the shell need not be loaded for it.
std::optional<std::wstring> StartPath() {
    if (__argc < 2 || __wargv == nullptr || __wargv[1] == nullptr) return std::nullopt;
    return std::wstring(__wargv[1]);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&controls);

    // The session works on the real disk and asks the circle finder for
    // suggestions; the window shows it and keeps its preferences per user.
    zunar::DiskFrameStore store;
    zunar::FinderSuggester suggester;
    zunar::FrameSession session(store, &suggester);
    session.SetSeriesBar(zunar::ConfidentThreshold);
    const zunar::SettingsStore settings;
    zunar::FormMain form(instance, session, settings);
    if (!form.Create()) {
        ::MessageBoxW(nullptr, L"The main window could not be created.", zunar::FormCaption, MB_OK | MB_ICONERROR);
        return 1;
    }
    form.Show(showCommand);
    if (const std::optional<std::wstring> path = StartPath()) form.OpenPath(*path);
    return zunar::RunMessageLoop(form);
}
