// Under Wine, in the real window: one drag move while marking and one Load
// click, each against the floor of what any program must do for the same.
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_stats.h"
#include "display/api_bitmap.h"
#include "display/gdi_objects.h"
#include "frame/frame_file.h"
#include "window/form_main.h"

namespace {

using namespace zunar;
using namespace zunar::bench;

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// One 96 x 72 SetDIBits into a bitmap and one blit of it to the picture.
class FloorBlit {
public:
    explicit FloorBlit(HWND picture) : picture_(picture), screen_(picture), memory_(screen_.Get()) {
        bitmap_ = BitmapHandle(::CreateCompatibleBitmap(screen_.Get(), FrameWidth, FrameHeight));
        info_.bmiHeader.biSize = sizeof info_.bmiHeader;
        info_.bmiHeader.biWidth = FrameWidth;
        info_.bmiHeader.biHeight = FrameHeight;
        info_.bmiHeader.biPlanes = 1;
        info_.bmiHeader.biBitCount = 32;
        info_.bmiHeader.biCompression = BI_RGB;
    }
    void Run(const PixelImage& pixels) {
        ::SetDIBits(memory_.Get(), bitmap_.Get(), 0, FrameHeight, pixels.data(), &info_, DIB_RGB_COLORS);
        const ScopedSelect select(memory_.Get(), bitmap_.Get());
        ::BitBlt(screen_.Get(), 0, 0, FrameWidth, FrameHeight, memory_.Get(), 0, 0, SRCCOPY);
        ::GdiFlush();
    }

private:
    HWND picture_;
    WindowDc screen_;
    MemoryDc memory_;
    BitmapHandle bitmap_;
    BITMAPINFO info_{};
};

void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / "zunar-bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    FrameData frame{};
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 % 251);
    frame[TrailerRadius] = 0;
    std::ofstream("zunar001.bin", std::ios::binary).write(reinterpret_cast<const char*>(frame.data()), frame.size());

    FormMain form(::GetModuleHandleW(nullptr));
    form.Create();
    form.Show(SW_SHOW);
    Pump();
    const HWND picture = form.Picture().Hwnd();
    const HWND load = form.Control(IdCommandLoad);
    ::SendMessageW(load, BM_CLICK, 0, 0);
    Pump();

    FloorBlit floor(picture);
    PixelImage pixels{};
    ConvertFrame(frame, pixels);
    constexpr int Batches = 200;

    // Interleaved, so that both see the same machine.
    ::SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, At(48, 36));
    std::vector<double> moves;
    std::vector<double> floors;
    for (int b = 0; b < Batches; ++b) {
        const auto m = Sample(1, 20, [&, i = 0]() mutable {
            ++i;
            ::SendMessageW(picture, WM_MOUSEMOVE, MK_LBUTTON, At(48 + i % 40, 36 + i % 30));
        });
        moves.insert(moves.end(), m.begin(), m.end());
        const auto f = Sample(1, 20, [&] { floor.Run(pixels); });
        floors.insert(floors.end(), f.begin(), f.end());
    }
    // The picture's part of a move alone: wipe, circle, repaint.
    std::vector<double> pictureWork;
    for (int b = 0; b < Batches; ++b) {
        const auto w = Sample(1, 20, [&, i = 0]() mutable {
            ++i;
            SetBitmapPixels(form.Picture().Surface(), form.Image());
            form.Picture().DrawCircle(48, 36, i % 40);
        });
        pictureWork.insert(pictureWork.end(), w.begin(), w.end());
    }
    // Single moves, for the 99th percentile of what one move costs.
    const auto single = Sample(2000, 1, [&, i = 0]() mutable {
        ++i;
        ::SendMessageW(picture, WM_MOUSEMOVE, MK_LBUTTON, At(48 + i % 40, 36 + i % 30));
    });
    ::SendMessageW(picture, WM_LBUTTONUP, 0, At(50, 36));
    Pump();

    // The click as the button reports it to the window, and as a whole with
    // the button's own pressed and released repaints.
    const WPARAM clicked = MAKEWPARAM(IdCommandLoad, BN_CLICKED);
    std::vector<double> loads;
    std::vector<double> buttonClicks;
    std::vector<double> readFloors;
    for (int b = 0; b < Batches; ++b) {
        const auto l = Sample(1, 5, [&] { ::SendMessageW(form.Hwnd(), WM_COMMAND, clicked, reinterpret_cast<LPARAM>(load)); });
        loads.insert(loads.end(), l.begin(), l.end());
        const auto c = Sample(1, 5, [&] { ::SendMessageW(load, BM_CLICK, 0, 0); });
        buttonClicks.insert(buttonClicks.end(), c.begin(), c.end());
        const auto r = Sample(1, 5, [&] {
            FrameData read{};
            ReadFrameFile(L"zunar001.bin", read);
            floor.Run(pixels);
        });
        readFloors.insert(readFloors.end(), r.begin(), r.end());
        Pump();
    }

    const Stats move = Summarise(moves);
    const Stats picturePart = Summarise(pictureWork);
    const Stats buttonClick = Summarise(buttonClicks);
    const Stats floorStats = Summarise(floors);
    const Stats singleMove = Summarise(single);
    const Stats loadStats = Summarise(loads);
    const Stats readFloor = Summarise(readFloors);
    PrintHeader();  // the first table of scripts/bench.sh
    PrintRow("floor: SetDIBits 96x72 + blit (Wine)", floorStats, "us", 0, "");
    PrintRow("drag move: picture (wipe, circle, repaint)", picturePart, "us", picturePart.median / floorStats.median,
             "floor; target <= 1.5x");
    PrintRow("drag move, whole handler with 4 text boxes", move, "us", move.median / floorStats.median, "floor");
    PrintRow("drag move, single calls (Wine)", singleMove, "us", 0,
             singleMove.p99 < 1000 ? "p99 under 1 ms: met" : "p99 under 1 ms: NOT met");
    PrintRow("floor: read file + SetDIBits + blit (Wine)", readFloor, "us", 0, "");
    PrintRow("Load click, 13,827-byte file (Wine)", loadStats, "us", loadStats.median / readFloor.median,
             "floor; target <= 2x");
    PrintRow("Load click with the button's own repaints", buttonClick, "us", buttonClick.median / readFloor.median,
             "floor");
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
    return 0;
}
