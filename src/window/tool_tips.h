// The window's tooltips, from one table: what each control is for and which
// keys do the same, and, for a control that can turn grey, why it is grey.
#pragma once

#include <windows.h>

#include <span>

#include "window/layout.h"

namespace zunar {

struct ToolTipEntry {
    ControlId control;
    const wchar_t* text;           // while the control is enabled
    const wchar_t* whileDisabled;  // why it is grey; null where it never is
};

// The window's own table.
std::span<const ToolTipEntry> FormToolTipTable();

class ToolTips {
public:
    // One tooltip window, owned by `form` and destroyed with it. Each entry's
    // text is a tool on its control. A disabled control gets no mouse input
    // (the pointer's moves over it go to the form), so each entry's grey text
    // is a second tool on the form itself, over the control's rectangle.
    void Create(HWND form, HINSTANCE instance, std::span<const ToolTipEntry> entries);

    // Moves the form's tools to where their controls are now and lets long
    // tips wrap at a width that grows with the scale; after every layout.
    void FollowLayout(int scaleDpi);

    HWND Hwnd() const { return tips_; }

private:
    HWND form_ = nullptr;
    HWND tips_ = nullptr;
    std::span<const ToolTipEntry> entries_;
};

}  // namespace zunar
