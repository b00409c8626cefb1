// The main window's controls: made where the layout table puts them at the
// window's scale, with their fonts, and placed again when the scale changes.
// Their handles are kept as they are made: under Wine each GetDlgItem is a
// round trip to the server.
#pragma once

#include <windows.h>

#include <array>

#include "window/form_fonts.h"
#include "window/layout.h"
#include "window/picture_zunar.h"

namespace zunar {

class FormControls {
public:
    // Every control is made in place with its font, as a laid-out window
    // would have it: moving them all afterwards would cost as much again.
    void Create(HWND form, HINSTANCE instance, PictureZunar& picture, int scaleDpi);
    // Every control and the status bar at another scale, with fonts for it.
    void Layout(PictureZunar& picture, int scaleDpi);

    HWND Get(ControlId id) const;
    HWND StatusBar() const { return statusBar_; }

private:
    HFONT FontOf(const ControlSpec& entry) const;
    void CreateStatusBar(HWND form, HINSTANCE instance, int scaleDpi);

    HWND form_ = nullptr;
    std::array<HWND, ControlTable.size()> controls_{};
    HWND statusBar_ = nullptr;  // a child: it goes with the window
    FontSet fonts_;
};

}  // namespace zunar
