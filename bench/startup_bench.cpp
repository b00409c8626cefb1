// Start-up to the window shown and idle, and peak memory, of the program
// against two peers started in turn with it: a window with the program's
// own controls, manifest and fonts but no logic (what the window costs
// anyway), and a minimal Win32 program that opens one empty window.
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
    if (argc != 4) return 2;  // program, same-controls peer, minimal window
    constexpr int Runs = 31;
    constexpr int Programs = 3;
    std::vector<double> times[Programs];
    std::vector<double> memory[Programs];
    std::vector<double> pairedRatios;  // each round's program start over the peer start beside it
    for (int p = 0; p < Programs; ++p) StartOnce(argv[1 + p]);  // warms the file cache for all
    for (int i = 0; i < Runs; ++i) {  // interleaved, so all see the same machine
        double roundTime[Programs] = {};
        for (int k = 0; k < Programs; ++k) {
            // Every other round in the opposite order, so that none always
            // starts first, or right after another has just closed.
            const int p = i % 2 == 0 ? k : Programs - 1 - k;
            const Run run = StartOnce(argv[1 + p]);
            times[p].push_back(run.milliseconds);
            memory[p].push_back(run.peakMegabytes);
            roundTime[p] = run.milliseconds;
        }
        pairedRatios.push_back(roundTime[0] / roundTime[1]);
    }
    const Stats programTime = Summarise(times[0]);
    const Stats peerTime = Summarise(times[1]);
    const Stats minimalTime = Summarise(times[2]);
    const Stats programMemory = Summarise(memory[0]);
    const Stats peerMemory = Summarise(memory[1]);
    const Stats minimalMemory = Summarise(memory[2]);
    PrintRow("peer: same controls, start-up (Wine)", peerTime, "ms", 0, "");
    PrintRow("peer: minimal window, start-up (Wine)", minimalTime, "ms", 0, "");
    PrintRow("start-up to window shown and idle (Wine)", programTime, "ms", programTime.median / peerTime.median,
             "same controls; target <= 1.1x");
    // A slow stretch of the machine slows both starts of a round alike, so
    // the ratio within each round is the steadiest view of the program's cost.
    const Stats paired = Summarise(pairedRatios);
    PrintRow("start-up over the same controls, round by round", paired, "ratio", paired.median,
             "same controls in the same round; target <= 1.1x");
    PrintRow("start-up against the minimal window", programTime, "ms", programTime.median / minimalTime.median,
             "minimal window");
    // On a shared machine a start may wait behind other work for a long
    // time; the quickest tenth of the starts shows the programs' own cost.
    PrintRow("start-up, quickest tenth (p10)", programTime, "ms", programTime.p10 / peerTime.p10,
             "same controls' p10");
    PrintRow("peer: same controls, peak memory (Wine)", peerMemory, "MiB", 0, "");
    PrintRow("peer: minimal window, peak memory (Wine)", minimalMemory, "MiB", 0, "");
    PrintRow("peak working set (Wine)", programMemory, "MiB", programMemory.median / peerMemory.median,
             "same controls; target <= 1.1x");
    PrintRow("peak working set against the minimal window", programMemory, "MiB",
             programMemory.median / minimalMemory.median, "minimal window");
    return 0;
}
