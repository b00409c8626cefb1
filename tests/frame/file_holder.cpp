// Another program that holds a file open without sharing, as an editor or a
// virus scanner may: opens the file named on its command line, signals the
// named event "<name>.held" and keeps the file until it is ended.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const HANDLE held = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    ::SetEvent(held);
    ::Sleep(INFINITE);
    return 0;
}
