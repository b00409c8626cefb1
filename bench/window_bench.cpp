// Under Wine, in the real window: a drag move while marking and a Load click,
// each against the floor of what any program must do for the same, at 96 DPI
// and at 144 DPI with a zoom of 2 (the picture 288 x 216), where each figure
// also stands against the same figure at 96 DPI.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_stats.h"
#include "display/api_bitmap.h"
#include "display/gdi_objects.h"
#include "frame/frame_file.h"
#include "session/finder_suggester.h"
#include "session/disk_frame_store.h"
#include "window/form_main.h"
#include "window/settings_store.h"

namespace {

using namespace zunar;
using namespace zunar::bench;

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// One 96 x 72 SetDIBits into a bitmap and one blit of it to the picture,
// stretched by GDI itself when the picture is larger than the frame: the
// least any program does to show a frame at that size.
class FloorBlit {
public:
    explicit FloorBlit(HWND picture) : screen_(picture), memory_(screen_.Get()) {
        RECT client{};
        ::GetClientRect(picture, &client);
        width_ = client.right;
        height_ = client.bottom;
        bitmap_ = BitmapHandle(::CreateCompatibleBitmap(screen_.Get(), FrameWidth, FrameHeight));
        info_.bmiHeader.biSize = sizeof info_.bmiHeader;
        info_.bmiHeader.biWidth = FrameWidth;
        info_.bmiHeader.biHeight = FrameHeight;
        info_.bmiHeader.biPlanes = 1;
        info_.bmiHeader.biBitCount = 32;
        info_.bmiHeader.biCompression = BI_RGB;
        ::SetStretchBltMode(screen_.Get(), COLORONCOLOR);
    }
    void Run(const PixelImage& pixels) {
        ::SetDIBits(memory_.Get(), bitmap_.Get(), 0, FrameHeight, pixels.data(), &info_, DIB_RGB_COLORS);
        const ScopedSelect select(memory_.Get(), bitmap_.Get());
        if (width_ == FrameWidth && height_ == FrameHeight) {
            ::BitBlt(screen_.Get(), 0, 0, FrameWidth, FrameHeight, memory_.Get(), 0, 0, SRCCOPY);
        } else {
            ::StretchBlt(screen_.Get(), 0, 0, width_, height_, memory_.Get(), 0, 0, FrameWidth, FrameHeight, SRCCOPY);
        }
        ::GdiFlush();
    }

private:
    WindowDc screen_;
    MemoryDc memory_;
    BitmapHandle bitmap_;
    BITMAPINFO info_{};
    int width_ = 0;
    int height_ = 0;
};

void Pump();

// The same work as the window's, in a minimal window of its own with no
// rules at all: a drag move sets the four boxes a move changes (Y, U, V and
// R) and shows the 96 x 72 picture with a circle at the window's picture
// size; a Load click greys a button and back, reads the file, shows the
// picture and sets a status bar's text. Under Wine every control call is a
// round trip to the server, so this, not the blit alone, is what the
// window's handlers can be held to.
class SameWorkPeer {
public:
    explicit SameWorkPeer(SIZE picture) : width_(picture.cx), height_(picture.cy) {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        window_ = ::CreateWindowExW(0, L"STATIC", L"peer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width_ + 300,
                                    height_ + 200, nullptr, nullptr, instance, nullptr);
        for (int i = 0; i < 4; ++i) {
            boxes_[i] = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                          width_ + 20, 10 + 25 * i, 60, 20, window_, nullptr, instance, nullptr);
        }
        button_ = ::CreateWindowExW(0, L"BUTTON", L"Load", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, width_ + 20, 120,
                                    60, 25, window_, nullptr, instance, nullptr);
        status_ = ::CreateWindowExW(0, L"msctls_statusbar32", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                                    nullptr, instance, nullptr);
        picture_ = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, width_, height_, window_,
                                     nullptr, instance, nullptr);
        Pump();
    }
    ~SameWorkPeer() { ::DestroyWindow(window_); }
    SameWorkPeer(const SameWorkPeer&) = delete;
    SameWorkPeer& operator=(const SameWorkPeer&) = delete;

    void Move(const PixelImage& pixels, int i) {
        for (int b = 0; b < 4; ++b) {
            const std::wstring text = L" " + std::to_wstring((i * 7 + b * 31) % 256);
            ::SetWindowTextW(boxes_[b], text.c_str());
        }
        Show(pixels, i % 40);
    }
    void Load(const PixelImage& pixels, int i) {
        ::EnableWindow(button_, FALSE);
        FrameData read{};
        ReadFrameFile(L"zunar001.bin", read);
        Show(pixels, 0);
        const std::wstring text = L"zunar001.bin carries no circle. Folder: " + std::to_wstring(i);
        ::SendMessageW(status_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::EnableWindow(button_, TRUE);
    }

private:
    void Show(const PixelImage& pixels, int radius) {
        const WindowDc screen(picture_);
        const MemoryDc memory(screen.Get());
        const BitmapHandle bitmap(::CreateCompatibleBitmap(screen.Get(), FrameWidth, FrameHeight));
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), FrameWidth, FrameHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        ::SetDIBits(memory.Get(), bitmap.Get(), 0, FrameHeight, pixels.data(), &info, DIB_RGB_COLORS);
        const ScopedSelect select(memory.Get(), bitmap.Get());
        const ScopedSelect hollow(memory.Get(), ::GetStockObject(NULL_BRUSH));
        ::Ellipse(memory.Get(), 48 - radius, 36 - radius, 48 + radius + 1, 36 + radius + 1);
        ::SetStretchBltMode(screen.Get(), COLORONCOLOR);
        ::StretchBlt(screen.Get(), 0, 0, width_, height_, memory.Get(), 0, 0, FrameWidth, FrameHeight, SRCCOPY);
        ::GdiFlush();
    }

    int width_;
    int height_;
    HWND window_ = nullptr;
    HWND boxes_[4] = {};
    HWND button_ = nullptr;
    HWND status_ = nullptr;
    HWND picture_ = nullptr;
};

void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
}

void Append(std::vector<double>& to, const std::vector<double>& samples) {
    to.insert(to.end(), samples.begin(), samples.end());
}

// Every sample of one scale, gathered over several rounds.
struct ScaleSamples {
    std::vector<double> moves, moveFloors, pictureWork, repaints, single, loads, buttonClicks, readFloors;
    std::vector<double> loadsWithoutSuggestions, peerMoves, peerLoads, singleLoads, nudges, undos;
};

struct BenchScale {
    const char* name;
    int dpi;
    int zoom;
};

class WindowBench {
public:
    explicit WindowBench(const FrameData& frame) {
        form_.Create();
        form_.Show(SW_SHOW);
        Pump();
        picture_ = form_.Picture().Hwnd();
        load_ = form_.Control(IdCommandLoad);
        ::SendMessageW(load_, BM_CLICK, 0, 0);
        Pump();
        ConvertFrame(frame, pixels_);
    }

    // The window as the system shows it on a monitor of `dpi`, then zoomed.
    void SetScale(const BenchScale& scale) {
        ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomReset, 1), 0);
        RECT window{};
        ::GetWindowRect(form_.Hwnd(), &window);
        RECT suggested{window.left, window.top, window.left + ::MulDiv(window.right - window.left, scale.dpi, dpi_),
                       window.top + ::MulDiv(window.bottom - window.top, scale.dpi, dpi_)};
        ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(scale.dpi, scale.dpi),
                       reinterpret_cast<LPARAM>(&suggested));
        dpi_ = scale.dpi;
        for (int z = 1; z < scale.zoom; ++z) ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomIn, 1), 0);
        Pump();
    }

    // A series of `frames` generated frames (a disc that moves) marked by
    // Ctrl+Shift+Enter, as the message loop runs it: each piece of work
    // between messages is as long as a key may wait for an answer.
    Stats MarkSeries(int frames, double& total) {
        const int first = 1000;
        for (int n = first; n < first + frames; ++n) {
            FrameData disc{};
            for (int y = 0; y < FrameHeight; ++y) {
                for (int x = 0; x < FrameWidth; ++x) {
                    const int cx = 20 + (n % 50), cy = 25 + (n % 20), r = 8 + (n % 9);
                    const std::size_t base = static_cast<std::size_t>(y) * RowBytes + 2 * static_cast<std::size_t>(x);
                    disc[base + 1] = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r ? 210 : 60;
                    disc[base] = 128;
                }
            }
            std::ofstream("zunar" + std::to_string(n) + ".bin", std::ios::binary)
                .write(reinterpret_cast<const char*>(disc.data()), static_cast<std::streamsize>(disc.size()));
        }
        form_.SetQuestionSink([](const std::wstring&) { return true; });
        const auto start = Clock::now();
        ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyMarkSeries, 1), 0);
        std::vector<double> pieces;
        while (form_.HasWorkBetweenMessages()) {
            Pump();
            Append(pieces, Sample(1, 1, [&] { form_.DoWorkBetweenMessages(); }));
        }
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        total = took.count();
        return bench::Summarise(pieces);
    }

    RECT PictureClient() const {
        RECT client{};
        ::GetClientRect(picture_, &client);
        return client;
    }

    // One round of every figure at the current scale, each interleaved with
    // its floor so that both see the same machine.
    void Round(ScaleSamples& s, int batches) {
        FloorBlit floor(picture_);
        const RECT client = PictureClient();
        const int step = client.right / FrameWidth > 1 ? client.right / FrameWidth : 1;
        ::SendMessageW(picture_, WM_LBUTTONDOWN, MK_LBUTTON, At(48 * step, 36 * step));
        for (int b = 0; b < batches; ++b) {
            Append(s.moves, Sample(1, 20, [&, i = 0]() mutable {
                       ++i;
                       ::SendMessageW(picture_, WM_MOUSEMOVE, MK_LBUTTON,
                                      At((48 + i % 40) * step, (36 + i % 30) * step));
                   }));
            Append(s.moveFloors, Sample(1, 20, [&] { floor.Run(pixels_); }));
        }
        // The same work in the peer window, at the same picture size.
        {
            SameWorkPeer peer(SIZE{client.right, client.bottom});
            for (int b = 0; b < batches; ++b) {
                Append(s.peerMoves, Sample(1, 20, [&, i = 0]() mutable { peer.Move(pixels_, ++i); }));
                Append(s.peerLoads, Sample(1, 5, [&, i = 0]() mutable { peer.Load(pixels_, ++i); }));
            }
            Pump();
        }
        // The picture's part of a move alone: wipe, circle, repaint.
        for (int b = 0; b < batches; ++b) {
            Append(s.pictureWork, Sample(1, 20, [&, i = 0]() mutable {
                       ++i;
                       SetBitmapPixels(form_.Picture().Surface(), session_.Image());
                       form_.Picture().DrawCircle(48, 36, i % 40);
                   }));
            // One of the two repaints in it: the enlarged picture built and shown.
            Append(s.repaints, Sample(1, 20, [&] { RepaintPictureNow(picture_); }));
        }
        // Single moves, for the 99th percentile of what one move costs.
        Append(s.single, Sample(batches * 5, 1, [&, i = 0]() mutable {
                   ++i;
                   ::SendMessageW(picture_, WM_MOUSEMOVE, MK_LBUTTON, At((48 + i % 40) * step, (36 + i % 30) * step));
               }));
        ::SendMessageW(picture_, WM_LBUTTONUP, 0, At(50 * step, 36 * step));
        Pump();
        // Single key actions on the marked circle: an arrow's nudge and an undo.
        Append(s.nudges, Sample(batches, 1, [&, i = 0]() mutable {
                   ::SendMessageW(picture_, WM_KEYDOWN, (++i % 2) != 0 ? VK_RIGHT : VK_LEFT, 1);
               }));
        Append(s.undos, Sample(batches, 1, [&] {
                   ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyUndo, 1), 0);
               }));

        // The click as the button reports it to the window, and as a whole
        // with the button's own pressed and released repaints.
        const WPARAM clicked = MAKEWPARAM(IdCommandLoad, BN_CLICKED);
        for (int b = 0; b < batches; ++b) {
            Append(s.loads, Sample(1, 5, [&] {
                       ::SendMessageW(form_.Hwnd(), WM_COMMAND, clicked, reinterpret_cast<LPARAM>(load_));
                   }));
            Append(s.buttonClicks, Sample(1, 5, [&] { ::SendMessageW(load_, BM_CLICK, 0, 0); }));
            Append(s.singleLoads, Sample(1, 1, [&] {
                       ::SendMessageW(form_.Hwnd(), WM_COMMAND, clicked, reinterpret_cast<LPARAM>(load_));
                   }));
            Append(s.readFloors, Sample(1, 5, [&] {
                       FrameData read{};
                       ReadFrameFile(L"zunar001.bin", read);
                       floor.Run(pixels_);
                   }));
            Pump();
        }
        // The same click with suggestions off: what looking for the circle adds to a load.
        const WPARAM toggle = MAKEWPARAM(IdKeyToggleSuggestions, 1);
        ::SendMessageW(form_.Hwnd(), WM_COMMAND, toggle, 0);
        for (int b = 0; b < batches; ++b) {
            Append(s.loadsWithoutSuggestions, Sample(1, 5, [&] {
                       ::SendMessageW(form_.Hwnd(), WM_COMMAND, clicked, reinterpret_cast<LPARAM>(load_));
                   }));
            Pump();
        }
        ::SendMessageW(form_.Hwnd(), WM_COMMAND, toggle, 0);
    }

private:
    DiskFrameStore store_;
    FinderSuggester suggester_;
    FrameSession session_{store_, &suggester_};
    const SettingsStore settings_{L"Software\\Zunar\\H8 Suite Bench"};
    FormMain form_{::GetModuleHandleW(nullptr), session_, settings_};
    HWND picture_ = nullptr;
    HWND load_ = nullptr;
    PixelImage pixels_{};
    int dpi_ = 96;
};

struct ScaleStats {
    Stats move, moveFloor, picturePart, repaint, single, load, buttonClick, readFloor, loadWithoutSuggestions;
    Stats peerMove, peerLoad, singleLoad, nudge, undo;
};

ScaleStats Summarise(const ScaleSamples& s) {
    return ScaleStats{bench::Summarise(s.moves),       bench::Summarise(s.moveFloors), bench::Summarise(s.pictureWork),
                      bench::Summarise(s.repaints),    bench::Summarise(s.single),     bench::Summarise(s.loads),
                      bench::Summarise(s.buttonClicks), bench::Summarise(s.readFloors),
                      bench::Summarise(s.loadsWithoutSuggestions), bench::Summarise(s.peerMoves),
                      bench::Summarise(s.peerLoads),    bench::Summarise(s.singleLoads), bench::Summarise(s.nudges),
                      bench::Summarise(s.undos)};
}

// One display refresh at 60 Hz: what any single action should take at most,
// even at its 99th percentile.
constexpr double RefreshMicroseconds = 16667.0;

std::string WithinARefresh(const Stats& s) {
    return s.p99 < RefreshMicroseconds ? "p99 within one refresh (16.7 ms): met" : "p99 within one refresh: NOT met";
}

void PrintScale(const std::string& at, const ScaleStats& s) {
    PrintRow("floor: SetDIBits 96x72 + blit" + at, s.moveFloor, "us", 0, "");
    PrintRow("repaint alone" + at, s.repaint, "us", s.repaint.median / s.moveFloor.median, "floor");
    PrintRow("drag move: picture part" + at, s.picturePart, "us", s.picturePart.median / s.moveFloor.median,
             "floor; target <= 1.5x");
    PrintRow("drag move: whole handler" + at, s.move, "us", s.move.median / s.moveFloor.median,
             "floor; target <= 6x");
    PrintRow("drag move: single calls" + at, s.single, "us", 0,
             s.single.p99 < 1000 ? "p99 under 1 ms: met" : "p99 under 1 ms: NOT met");
    PrintRow("floor: read + SetDIBits + blit" + at, s.readFloor, "us", 0, "");
    PrintRow("Load click" + at, s.load, "us", s.load.median / s.readFloor.median, "floor; target <= 3x");
    PrintRow("Load click with button repaints" + at, s.buttonClick, "us",
             s.buttonClick.median / s.readFloor.median, "floor");
    PrintRow("Load click, suggestions off" + at, s.loadWithoutSuggestions, "us",
             s.loadWithoutSuggestions.median / s.readFloor.median, "floor");
    PrintRow("peer, same work: drag move" + at, s.peerMove, "us", 0, "4 boxes + picture with a circle");
    PrintRow("drag move: whole handler" + at, s.move, "us", s.move.median / s.peerMove.median,
             "same-work peer; target <= 1.2x");
    PrintRow("peer, same work: Load click" + at, s.peerLoad, "us", 0, "button grey and back, read, picture, status");
    PrintRow("Load click" + at, s.load, "us", s.load.median / s.peerLoad.median, "same-work peer; target <= 1.2x");
    for (const auto& [name, stats] : {std::pair<const char*, const Stats&>{"single drag move", s.single},
                                      {"single Load click", s.singleLoad},
                                      {"arrow key nudge", s.nudge},
                                      {"Ctrl+Z undo", s.undo}}) {
        PrintRow(name + at, stats, "us", 0, WithinARefresh(stats));
    }
    const double added = s.load.median - s.loadWithoutSuggestions.median;
    std::printf("%-44s %9.0f us   suggestions add this to a Load click; target <= 1000 us: %s\n",
                ("  suggestions' cost" + at).c_str(), added, added <= 1000.0 ? "met" : "NOT met");
}

void PrintAgainst96(const std::string& at, const ScaleStats& large, const ScaleStats& base) {
    const std::string against = "same at 96 DPI; target <= 1.5x";
    PrintRow("drag move: whole handler" + at, large.move, "us", large.move.median / base.move.median, against);
    PrintRow("Load click" + at, large.load, "us", large.load.median / base.load.median, against);
    PrintRow("drag move: picture part" + at, large.picturePart, "us",
             large.picturePart.median / base.picturePart.median, "same at 96 DPI");
    PrintRow("repaint alone" + at, large.repaint, "us", large.repaint.median / base.repaint.median, "same at 96 DPI");
    PrintRow("floor: SetDIBits 96x72 + blit" + at, large.moveFloor, "us",
             large.moveFloor.median / base.moveFloor.median, "same at 96 DPI");
}

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / "zunar-bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    FrameData frame{};
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 % 251);
    // A bright disc on the pattern, so that the finder has a circle to find.
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            if ((x - 40) * (x - 40) + (y - 30) * (y - 30) <= 12 * 12) frame[y * RowBytes + 2 * x + 1] = 230;
        }
    }
    frame[TrailerRadius] = 0;
    std::ofstream("zunar001.bin", std::ios::binary).write(reinterpret_cast<const char*>(frame.data()), frame.size());

    WindowBench bench(frame);
    // "x2": a zoom of 2 on top of the DPI's factor.
    const BenchScale scales[] = {{" @ 96 DPI", 96, 1}, {" @ 144 DPI x2", 144, 2}};
    ScaleSamples samples[2];
    // The scales take turns, so that a slow stretch of the machine falls on
    // both alike.
    constexpr int Rounds = 4;
    constexpr int BatchesPerRound = 50;
    for (int round = 0; round < Rounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            bench.SetScale(scales[i]);
            const RECT client = bench.PictureClient();
            if (round == 0) std::printf("picture%s: %ld x %ld\n", scales[i].name, client.right, client.bottom);
            bench.Round(samples[i], BatchesPerRound);
        }
    }
    const ScaleStats base = Summarise(samples[0]);
    const ScaleStats large = Summarise(samples[1]);
    PrintHeader();  // the first table of scripts/bench.sh
    PrintScale(scales[0].name, base);
    PrintScale(scales[1].name, large);
    PrintAgainst96(scales[1].name, large, base);
    constexpr int SeriesFrames = 1000;
    double total = 0.0;
    bench.SetScale(scales[0]);
    const Stats piece = bench.MarkSeries(SeriesFrames, total);
    PrintRow("series: one frame between messages", piece, "us", 0,
             piece.p99 < 100000.0 ? "a key waits at most this; p99 under 100 ms: met" : "p99 under 100 ms: NOT met");
    std::printf("%-44s %9.0f ms   %d frames marked by Ctrl+Shift+Enter, the window answering between frames\n",
                "series: whole run", total, SeriesFrames);
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
    return 0;
}
