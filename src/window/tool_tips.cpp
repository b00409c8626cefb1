/*
 * Builds and keeps up the form's tooltip window from a table of entries. Prepare only records the
 * form, instance and table. CreateOnFirstUse makes the window and adds one tool per entry on the
 * control's own window, plus a second tool over the control's rectangle for entries that can turn
 * grey. SetText and SetGreyText fill two lists of texts whether or not the window exists yet, and
 * TextOf and GreyTextOf read them, so tools added later start with the latest texts. FollowLayout
 * must run after each layout.
 */
#include "window/tool_tips.h"

#include <commctrl.h>

namespace zunar {
namespace {

// Only IdCommandSave can turn grey, so it is the one entry with a second tool; the status bar's
// empty text is replaced through SetText.
constexpr ToolTipEntry FormEntries[] = {
    {IdCommandLoad,
     L"Load the frame (Enter in the number box; Page Down / Page Up: next / previous frame; Ctrl+Shift+Page Down / "
     L"Ctrl+Shift+Page Up: next / previous frame without an output; Ctrl+O: open a frame file)",
     false},
    {IdCommandSave, L"Save the frame with its circle (Ctrl+S; Ctrl+Page Down: save, then the next frame)", true},
    {IdCommandExit, L"Exit (Alt+F4)", false},
    {IdPictureZunar,
     L"Press at the centre, drag out the radius, release. The dashed cyan circle is the one the program suggests: "
     L"Ctrl+Enter (or Enter here) accepts it, Escape puts it away; Ctrl+G turns suggestions off and on; "
     L"Ctrl+Shift+Enter marks every frame without an output that the program is sure of. Space marks "
     L"a circle in the middle; the arrows move it and Shift+Up / Shift+Down size it, by 5 pixels with Ctrl",
     false},
    // The captions follow the stored frames' own naming, so the tips say
    // which sample each box really shows.
    {IdTextY, L"Y shows the luma", false},
    {IdTextU, L"U shows Cr, the red difference", false},
    {IdTextV, L"V shows Cb, the blue difference", false},
    {IdStatusBar, L"", false},  // the status text itself, set with each status
};

// Width at 96 DPI past which a tip wraps onto more lines.
constexpr int TipWidth96 = 320;

// GetWindowRect gives screen coordinates; mapping its two corners into the form's client area
// gives the rectangle a form-owned tool needs.
RECT RectOnForm(HWND form, HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

std::span<const ToolTipEntry> FormToolTipTable() { return FormEntries; }

void ToolTips::Prepare(HWND form, HINSTANCE instance, std::span<const ToolTipEntry> entries) {
    form_ = form;
    instance_ = instance;
    entries_ = entries;
}

void ToolTips::CreateOnFirstUse(int scaleDpi) {
    // Runs once: a window already made, or no Prepare yet, returns at once. If creation fails,
    // tips_ stays null, the other methods skip the window, and the next call tries again.
    if (tips_ != nullptr || form_ == nullptr) return;
    tips_ = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, form_, nullptr, instance_, nullptr);
    if (tips_ == nullptr) return;
    for (const ToolTipEntry& entry : entries_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_IDISHWND makes uId the control's window, so this tool covers the control wherever it
        // moves; TTF_SUBCLASS lets the tooltip see the pointer's messages without the form
        // relaying them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = form_;
        tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(form_, entry.control));
        tool.lpszText = const_cast<wchar_t*>(TextOf(entry));
        ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        if (!entry.canTurnGrey) continue;
        TOOLINFOW grey = GreyTool(entry);
        ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&grey));
    }
    FollowLayout(scaleDpi);
}

void ToolTips::FollowLayout(int scaleDpi) {
    if (tips_ == nullptr) return;
    ::SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, Scale(TipWidth96, scaleDpi));
    // Only the grey tools carry a rectangle of their own, so only they need moving; the others
    // follow their control windows.
    for (const ToolTipEntry& entry : entries_) {
        if (!entry.canTurnGrey) continue;
        TOOLINFOW grey = GreyTool(entry);
        ::SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&grey));
    }
}

void ToolTips::SetText(ControlId control, const wchar_t* text) {
    // At most one replacement per control: the old one goes first, and a null text adds none, so
    // TextOf falls back to the table.
    std::erase_if(replaced_, [control](const auto& replaced) { return replaced.first == control; });
    if (text != nullptr) replaced_.emplace_back(control, text);
    // Without the window the text is only kept, for CreateOnFirstUse to use.
    if (tips_ == nullptr) return;
    for (const ToolTipEntry& entry : entries_) {
        if (entry.control != control) continue;
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = form_;
        // Finds the tool by the same form and control window it was added under.
        tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(form_, entry.control));
        tool.lpszText = const_cast<wchar_t*>(TextOf(entry));
        ::SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void ToolTips::SetGreyText(ControlId control, const std::wstring& text) {
    std::erase_if(greyTexts_, [control](const auto& grey) { return grey.first == control; });
    // An empty text is stored too and replaces an earlier reason.
    greyTexts_.emplace_back(control, text);
    if (tips_ == nullptr) return;
    for (const ToolTipEntry& entry : entries_) {
        if (entry.control != control || !entry.canTurnGrey) continue;
        TOOLINFOW grey = GreyTool(entry);
        ::SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&grey));
    }
}

// A disabled control gets no pointer input, so its grey tip is a tool of
// the form's own over the control's rectangle.
TOOLINFOW ToolTips::GreyTool(const ToolTipEntry& entry) const {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = form_;
    // The grey tool is told apart from the enabled one by its uId: the control's number here, the
    // control's window there.
    tool.uId = static_cast<UINT_PTR>(entry.control);
    tool.rect = RectOnForm(form_, ::GetDlgItem(form_, entry.control));
    tool.lpszText = const_cast<wchar_t*>(GreyTextOf(entry));
    return tool;
}

const wchar_t* ToolTips::GreyTextOf(const ToolTipEntry& entry) const {
    for (const auto& [control, text] : greyTexts_) {
        if (control == entry.control) return text.c_str();
    }
    // With no reason set yet, the grey tip is empty.
    return L"";
}

const wchar_t* ToolTips::TextOf(const ToolTipEntry& entry) const {
    for (const auto& [control, text] : replaced_) {
        if (control == entry.control) return text.c_str();
    }
    return entry.text;
}

}  // namespace zunar
