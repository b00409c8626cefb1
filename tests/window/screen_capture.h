// What a window's client area shows on the screen, read back pixel by pixel.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

#include "display/gdi_objects.h"
#include "frame/convert_frame.h"

namespace zunar::testing {

// One frame of a client area: pixels holds width times height quads, row after row; At finds (x,
// y) at y * width + x, so in a 96-wide capture (2, 1) is entry 98.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<PixelQuad> pixels;  // top row first

    Colour At(int x, int y) const {
        // The cast to std::size_t comes before the multiplication, so the index is computed in
        // std::size_t and not in int.
        const PixelQuad& p = pixels[static_cast<std::size_t>(y) * width + x];
        return Colour{p.red, p.green, p.blue};
    }
};

// UpdateWindow runs first so that a pending paint is finished before the client area is copied.
inline Capture CaptureClient(HWND window) {
    ::UpdateWindow(window);
    RECT client{};
    ::GetClientRect(window, &client);
    // GetClientRect always gives left and top as zero, so right and bottom are the width and the
    // height.
    Capture capture{client.right, client.bottom, {}};
    capture.pixels.resize(static_cast<std::size_t>(capture.width) * capture.height);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = capture.width;
    // A negative height makes the DIB top-down, so its first row is the top row, as pixels
    // expects.
    info.bmiHeader.biHeight = -capture.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const WindowDc source(window);
    MemoryDc memory(source.Get());
    void* bits = nullptr;
    BitmapHandle bitmap(::CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        const ScopedSelect select(memory.Get(), bitmap.Get());
        ::BitBlt(memory.Get(), 0, 0, capture.width, capture.height, source.Get(), 0, 0, SRCCOPY);
        ::GdiFlush();
        // Copies width times height quads from the 32-bit DIB, so PixelQuad must match that 32-bit
        // BI_RGB layout for At to read red, green and blue correctly.
        std::memcpy(capture.pixels.data(), bits, capture.pixels.size() * sizeof(PixelQuad));
    }
    return capture;
}

}  // namespace zunar::testing
