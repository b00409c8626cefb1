#include "window/shortcuts.h"

#include <commctrl.h>

#include <iterator>

#include "window/layout.h"

namespace zunar {
namespace {

struct ToolTip {
    ControlId button;
    const wchar_t* text;
};

constexpr ToolTip ButtonToolTips[] = {
    {IdCommandLoad,
     L"Load the frame (Enter in the number box; Page Down / Page Up: next / previous frame; Ctrl+O: open a "
     L"frame file)"},
    {IdCommandSave, L"Save the frame with its circle (Ctrl+S; Ctrl+Page Down: save, then the next frame)"},
    {IdCommandExit, L"Exit (Alt+F4)"},
    // The captions follow the stored frames' own naming, so the tips say
    // which sample each box really shows.
    {IdTextY, L"Y shows the luma"},
    {IdTextU, L"U shows Cr, the red difference"},
    {IdTextV, L"V shows Cb, the blue difference"},
};

}  // namespace

AcceleratorTable CreateAccelerators() {
    ACCEL keys[] = {
        {FVIRTKEY, VK_NEXT, IdKeyNextFrame},
        {FVIRTKEY, VK_PRIOR, IdKeyPreviousFrame},
        {FVIRTKEY | FCONTROL, VK_NEXT, IdKeySaveAndNext},
        {FVIRTKEY | FCONTROL, 'O', IdKeyOpen},
        {FVIRTKEY | FCONTROL, 'S', IdKeySave},
        {FVIRTKEY | FCONTROL, VK_OEM_PLUS, IdKeyZoomIn},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_PLUS, IdKeyZoomIn},
        {FVIRTKEY | FCONTROL, VK_ADD, IdKeyZoomIn},
        {FVIRTKEY | FCONTROL, VK_OEM_MINUS, IdKeyZoomOut},
        {FVIRTKEY | FCONTROL, VK_SUBTRACT, IdKeyZoomOut},
        {FVIRTKEY | FCONTROL, '0', IdKeyZoomReset},
        {FVIRTKEY | FCONTROL, VK_NUMPAD0, IdKeyZoomReset},
        {FVIRTKEY | FCONTROL, 'Z', IdKeyUndo},
        {FVIRTKEY | FCONTROL, 'Y', IdKeyRedo},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', IdKeyRedo},
    };
    return AcceleratorTable(::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
}

// A text box turns Ctrl+Z (with or without Shift) into its own undo; Ctrl+Y
// goes with it, so that undo and redo of the marking are never split between
// the text box and the picture.
bool IsTextBoxOwnKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || (message.wParam != 'Z' && message.wParam != 'Y')) return false;
    wchar_t className[16] = {};
    ::GetClassNameW(message.hwnd, className, static_cast<int>(std::size(className)));
    return ::CompareStringOrdinal(className, -1, L"Edit", -1, TRUE) == CSTR_EQUAL;
}

void CreateButtonToolTips(HWND form, HINSTANCE instance) {
    const HWND tips = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, instance,
                                        nullptr);
    for (const ToolTip& tip : ButtonToolTips) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = form;
        tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(form, tip.button));
        tool.lpszText = const_cast<wchar_t*>(tip.text);
        ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace zunar
