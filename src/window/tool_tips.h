// The window's tooltips, from one table: what each control is for and which
// keys do the same; a control that can turn grey has a second tip, over its
// place on the form, that says why it is grey.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "window/layout.h"

namespace zunar {

struct ToolTipEntry {
    ControlId control;
    const wchar_t* text;  // while the control is enabled
    bool canTurnGrey;     // its grey tip's text is set with SetGreyText
};

// The window's own table.
std::span<const ToolTipEntry> FormToolTipTable();

class ToolTips {
public:
    // Names the form and its table; the tooltip window itself waits for
    // CreateOnFirstUse, so that a start-up pays nothing for tips no one
    // has asked for yet.
    void Prepare(HWND form, HINSTANCE instance, std::span<const ToolTipEntry> entries);

    // One tooltip window, owned by the form and destroyed with it, made the
    // first time the pointer comes over the form (tips show only for the
    // pointer) and laid out for the form's scale then. Each entry's text is a tool on its control. A disabled control
    // gets no mouse input (the pointer's moves over it go to the form), so
    // each entry's grey text is a second tool on the form itself, over the
    // control's rectangle.
    void CreateOnFirstUse(int scaleDpi);

    // Moves the form's tools to where their controls are now and lets long
    // tips wrap at a width that grows with the scale; after every layout.
    void FollowLayout(int scaleDpi);

    // The control's tip becomes `text` while the control is enabled; null
    // puts the table's back. Kept for the tooltip window made later, too.
    void SetText(ControlId control, const wchar_t* text);
    // Why the control is grey, while it is.
    void SetGreyText(ControlId control, const std::wstring& text);

    HWND Hwnd() const { return tips_; }

private:
    const wchar_t* TextOf(const ToolTipEntry& entry) const;
    const wchar_t* GreyTextOf(const ToolTipEntry& entry) const;
    TOOLINFOW GreyTool(const ToolTipEntry& entry) const;

    HWND form_ = nullptr;
    HINSTANCE instance_ = nullptr;
    HWND tips_ = nullptr;
    std::span<const ToolTipEntry> entries_;
    std::vector<std::pair<ControlId, std::wstring>> replaced_;  // texts that stand in for the table's
    std::vector<std::pair<ControlId, std::wstring>> greyTexts_;
};

}  // namespace zunar
