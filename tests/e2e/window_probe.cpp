// Reads what the running program's window says, for the end-to-end tests:
// prints the status area's text, the number box's text and the size of the
// window's client area ("width height"), one per line, in UTF-8. WM_GETTEXT
// is carried across processes by the system.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &ignored);
    return text;
}

}  // namespace

int wmain() {
    ::SetProcessDPIAware();  // the window's own pixels, whatever the display's DPI
    // The main window is the one with the status area (a message box has the same caption).
    constexpr int IdStatusBar = 150;
    HWND form = nullptr;
    HWND status = nullptr;
    while ((form = ::FindWindowExW(nullptr, form, nullptr, L"Zunar H8 Suite  ADD")) != nullptr) {
        status = ::GetDlgItem(form, IdStatusBar);
        if (status != nullptr) break;
    }
    if (status == nullptr) return 1;
    constexpr int IdTextFileName = 106;
    RECT client{};
    ::GetClientRect(form, &client);
    std::printf("%s\n%s\n%ld %ld\n", Utf8(TextOf(status)).c_str(), Utf8(TextOf(::GetDlgItem(form, IdTextFileName))).c_str(),
                client.right, client.bottom);
    return 0;
}
