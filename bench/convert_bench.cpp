// ConvertFrame on one frame, natively, against libyuv's UYVY-to-ARGB
// conversion of the same 96 x 72 sample bytes (a peer doing the same kind of
// work with other coefficients) and against a plain copy of the 27,648 output
// bytes (the floor).
#include <libyuv.h>

#include <cstring>

#include "bench/bench_stats.h"
#include "frame/convert_frame.h"

int main() {
    using namespace zunar;
    using namespace zunar::bench;
    FrameData frame{};
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 131 % 256);
    PixelImage image{};
    PixelImage copy{};
    volatile std::uint8_t sink = 0;

    constexpr int Batches = 301;
    constexpr int Calls = 200;
    std::vector<double> ours, peer, floor;
    for (int b = 0; b < Batches; ++b) {  // interleaved, so all three see the same machine
        auto o = Sample(1, Calls, [&] {
            ConvertFrame(frame, image);
            sink = sink + image[0].green;
        });
        auto p = Sample(1, Calls, [&] {
            libyuv::UYVYToARGB(frame.data(), static_cast<int>(RowBytes), reinterpret_cast<std::uint8_t*>(copy.data()),
                               FrameWidth * 4, FrameWidth, FrameHeight);
            sink = sink + copy[0].green;
        });
        auto f = Sample(1, Calls, [&] {
            std::memcpy(copy.data(), image.data(), PicturePixels * sizeof(PixelQuad));
            sink = sink + copy[0].green;
        });
        ours.push_back(o[0]);
        peer.push_back(p[0]);
        floor.push_back(f[0]);
    }
    const Stats o = Summarise(ours);
    const Stats p = Summarise(peer);
    const Stats f = Summarise(floor);
    PrintHeader();
    PrintRow("floor: copy 27,648 bytes (native)", f, "us", 0, "");
    PrintRow("peer: libyuv UYVYToARGB 96x72 (native)", p, "us", p.median / f.median, "floor");
    PrintRow("ConvertFrame 96x72 (native)", o, "us", o.median / p.median, "libyuv; target <= 2x");
    PrintRow("ConvertFrame against the copy floor", o, "us", o.median / f.median, "floor");
    return 0;
}
