// The one window procedure that every window class of the program uses: it
// finds the C++ object behind the window and forwards each message to its
// HandleMessage. The object is handed over as the creation parameter and
// kept in the window's user data, which only our own classes use.
#pragma once

#include <windows.h>

namespace zunar {

template <class Owner>
LRESULT CALLBACK ForwardToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Owner* owner = nullptr;
    if (message == WM_NCCREATE) {
        owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        owner->AttachWindow(window);
    } else {
        owner = reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    if (owner == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = owner->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        owner->AttachWindow(nullptr);
    }
    return result;
}

// Registers a window class once per process.
inline void RegisterClassOnce(const WNDCLASSEXW& windowClass) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!::GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) {
        ::RegisterClassExW(&windowClass);
    }
}

}  // namespace zunar
