#include "window/shortcuts.h"

#include <iterator>

#include "window/layout.h"

namespace zunar {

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
        {FVIRTKEY | FCONTROL, VK_RETURN, IdKeyAcceptSuggestion},
        {FVIRTKEY | FCONTROL, 'G', IdKeyToggleSuggestions},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_RETURN, IdKeyMarkSeries},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_NEXT, IdKeyNextUnmarked},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_PRIOR, IdKeyPreviousUnmarked},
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

}  // namespace zunar
