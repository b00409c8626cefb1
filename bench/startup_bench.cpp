// Start-up to the window shown and idle, and peak memory, of the program
// against a minimal Win32 program that opens one empty window.
#include <windows.h>
#include <psapi.h>

#include <string>

#include "bench/bench_stats.h"

namespace {

using namespace zunar::bench;

struct Run {
    double milliseconds;
    double peakMegabytes;
};

struct Search {
    DWORD process;
    HWND found;
};

HWND VisibleWindowOf(DWORD process) {
    Search search{process, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner != s->process || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) != nullptr) {
                return TRUE;
            }
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Run StartOnce(const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + exe + L"\"";
    const auto start = Clock::now();
    if (!::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return Run{-1, -1};
    }
    ::WaitForInputIdle(process.hProcess, 30000);
    HWND window = nullptr;
    while ((window = VisibleWindowOf(process.dwProcessId)) == nullptr) ::Sleep(0);
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    ::GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return Run{took.count(), static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0)};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    constexpr int Runs = 15;
    std::vector<double> programTime, programMemory, peerTime, peerMemory;
    StartOnce(argv[1]);  // warms the file cache for both
    StartOnce(argv[2]);
    for (int i = 0; i < Runs; ++i) {  // interleaved
        const Run program = StartOnce(argv[1]);
        const Run peer = StartOnce(argv[2]);
        programTime.push_back(program.milliseconds);
        programMemory.push_back(program.peakMegabytes);
        peerTime.push_back(peer.milliseconds);
        peerMemory.push_back(peer.peakMegabytes);
    }
    const Stats pt = Summarise(programTime);
    const Stats pm = Summarise(programMemory);
    const Stats qt = Summarise(peerTime);
    const Stats qm = Summarise(peerMemory);
    PrintRow("peer: minimal window, start-up (Wine)", qt, "ms", 0, "");
    PrintRow("start-up to window shown and idle (Wine)", pt, "ms", pt.median / qt.median, "peer; target <= 1.2x");
    PrintRow("peer: minimal window, peak memory (Wine)", qm, "MiB", 0, "");
    PrintRow("peak working set (Wine)", pm, "MiB", pm.median / qm.median, "peer; target <= 1.2x");
    return 0;
}
