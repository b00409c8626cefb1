// Another program that holds a file open, as an editor, viewer, sync client or
// virus scanner may: opens the file named on its command line for reading and
// writing, signals the named event given next and keeps the file until it is
// ended, or for two minutes at most if nobody ends it. The optional third argument is how it shares the file with others:
// "none" (the default), "read-write" or "read-write-delete".
#include <windows.h>

#include <string>

namespace {

bool ShareMode(const wchar_t* text, DWORD& mode) {
    const std::wstring name = text;
    if (name == L"none") {
        mode = 0;
    } else if (name == L"read-write") {
        mode = FILE_SHARE_READ | FILE_SHARE_WRITE;
    } else if (name == L"read-write-delete") {
        mode = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    DWORD share = 0;
    if (argc < 3 || argc > 4 || (argc == 4 && !ShareMode(argv[3], share))) return 2;
    const HANDLE file =
        ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const HANDLE held = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    ::SetEvent(held);
    ::Sleep(120000);
    return 0;
}
