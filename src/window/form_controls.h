// The main window's controls: made where the layout table puts them at the
// window's scale, with their fonts, and placed again when the scale changes.
// Their handles are kept as they are made: under Wine each GetDlgItem is a
// round trip to the server.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "window/form_fonts.h"
#include "window/layout.h"
#include "window/picture_zunar.h"

namespace zunar {

class FormControls {
public:
    // Every control is made in place with its font, as a laid-out window
    // would have it: moving them all afterwards would cost as much again.
    void Create(HWND form, HINSTANCE instance, PictureZunar& picture, int scaleDpi);
    // Every control and the status area at another scale, with fonts for it.
    void Layout(PictureZunar& picture, int scaleDpi);

    // The status area's height for `text` at the scale of the fonts now: as
    // many lines as the text takes at its width, one at least.
    int StatusHeightFor(const std::wstring& text, int scaleDpi) const;
    // Places the status area `height` pixels high under the controls.
    void PlaceStatus(int scaleDpi, int height);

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
