// ConvertFrame natively, against libyuv's UYVY-to-ARGB conversion of the same
// 96 x 72 sample bytes (a peer doing the same kind of work with other
// coefficients) and against a plain copy of the 27,648 output bytes (the
// floor). Every call takes the next of twenty different frames (random,
// the sample frames, flat and noisy ones), so that no branch predictor
// learns one frame's blocks; the worst frames that can be built are timed
// on their own after.
#include <libyuv.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_stats.h"
#include "frame/convert_frame.h"

namespace {

using namespace zunar;
using namespace zunar::bench;

struct Ycc {
    int y, cb, cr;
};

std::uint32_t Next(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// A frame from a picture: each pair takes its left pixel's chroma, as the
// sample frames do.
FrameData Picture(const std::function<Ycc(int, int)>& at) {
    FrameData frame{};
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; x += 2) {
            const Ycc left = at(x, y);
            const Ycc right = at(x + 1, y);
            std::uint8_t* p = &frame[RowBytes * static_cast<std::size_t>(y) + 2 * static_cast<std::size_t>(x)];
            p[0] = Byte(left.cb);
            p[1] = Byte(left.y);
            p[2] = Byte(left.cr);
            p[3] = Byte(right.y);
        }
    }
    return frame;
}

FrameData Random(std::uint32_t seed) {
    FrameData frame{};
    std::uint32_t state = seed;
    for (std::uint8_t& b : frame) b = static_cast<std::uint8_t>(Next(state));
    return frame;
}

Ycc Bars(int x, int) {
    static const Ycc bars[] = {{235, 128, 128}, {210, 16, 146}, {170, 166, 16}, {145, 54, 34},
                               {106, 202, 222}, {81, 90, 240},  {41, 240, 110}, {16, 128, 128}};
    return bars[x * 8 / FrameWidth];
}

Ycc Ball(int x, int y) {
    const double d = std::hypot(x - 48, y - 36);
    return d > 22 ? Ycc{128, 128, 128} : Ycc{static_cast<int>(200 - 3 * d), 70, 190};
}

Ycc Gradient(int x, int y) { return {16 + 2 * x, 64 + y, 192 - y}; }

std::function<Ycc(int, int)> Noisy(std::function<Ycc(int, int)> picture, int amount, std::uint32_t seed) {
    auto state = std::make_shared<std::uint32_t>(seed);
    return [=](int x, int y) {
        Ycc c = picture(x, y);
        auto noise = [&] { return static_cast<int>(Next(*state) % (2 * amount + 1)) - amount; };
        c.y += noise();
        c.cb += noise();
        c.cr += noise();
        return c;
    };
}

struct NamedFrame {
    std::string name;
    FrameData frame;
};

std::vector<NamedFrame> VariedFrames() {
    std::vector<NamedFrame> frames;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) frames.push_back({"random " + std::to_string(seed), Random(seed)});
    frames.push_back({"colour bars", Picture(Bars)});
    frames.push_back({"orange ball", Picture(Ball)});
    frames.push_back({"gradient", Picture(Gradient)});
    frames.push_back({"cleared", FrameData{}});
    for (const int y : {16, 128, 235}) frames.push_back({"flat Y " + std::to_string(y), Picture([y](int, int) {
                                                             return Ycc{y, 128, 128};
                                                         })});
    frames.push_back({"noisy bars", Picture(Noisy(Bars, 6, 7))});
    frames.push_back({"noisy ball", Picture(Noisy(Ball, 6, 8))});
    frames.push_back({"noisy gradient", Picture(Noisy(Gradient, 12, 9))});
    frames.push_back({"noisy grey", Picture(Noisy([](int, int) { return Ycc{128, 128, 128}; }, 40, 10))});
    frames.push_back({"ramp of every Y", Picture([](int x, int y) { return Ycc{(y * FrameWidth + x) % 256, x, y}; })});
    return frames;
}

// Green's exact value is whole on every pixel (1.02 x 50 = 51), so every
// pixel takes the exact double route.
FrameData EveryPixelOnAWholeGreen() {
    return Picture([](int, int) { return Ycc{50, 128, 128}; });
}

// Half of the pixels, at random, on a whole green: the most branches the
// double route's choice can mispredict.
FrameData HalfThePixelsOnAWholeGreen() {
    std::uint32_t state = 77;
    FrameData frame = Picture([](int, int) { return Ycc{50, 128, 128}; });
    for (std::size_t i = 1; i < SampleBytes; i += 2) frame[i] = (Next(state) & 1) ? 50 : 51;  // 51: 52.02, not whole
    return frame;
}

double Median(const std::vector<double>& v) { return Summarise(v).median; }

}  // namespace

int main() {
    const std::vector<NamedFrame> frames = VariedFrames();
    PixelImage image{};
    PixelImage copy{};
    volatile std::uint8_t sink = 0;
    const int rounds = 10;  // each sample converts every frame this many times
    const int calls = rounds * static_cast<int>(frames.size());

    auto ours = [&](ConversionPath path) {
        return [&, path] {
            for (int r = 0; r < rounds; ++r) {
                for (const NamedFrame& f : frames) {
                    ConvertFrameOn(path, f.frame, image);
                    sink = sink + image[0].green;
                }
            }
        };
    };
    auto peer = [&] {
        for (int r = 0; r < rounds; ++r) {
            for (const NamedFrame& f : frames) {
                libyuv::UYVYToARGB(f.frame.data(), static_cast<int>(RowBytes),
                                   reinterpret_cast<std::uint8_t*>(copy.data()), FrameWidth * 4, FrameWidth,
                                   FrameHeight);
                sink = sink + copy[0].green;
            }
        }
    };
    auto floorCopy = [&] {
        for (int r = 0; r < rounds; ++r) {
            for (std::size_t i = 0; i < frames.size(); ++i) {
                std::memcpy(copy.data(), image.data(), PicturePixels * sizeof(PixelQuad));
                sink = sink + copy[0].green;
            }
        }
    };
    auto perCall = [&](auto work) { return Sample(1, 1, work)[0] / calls; };

    const bool avx2 = CanRunConversionPath(ConversionPath::Avx2);
    std::vector<double> fastest, sse2, scalar, yuv, floorTimes;
    constexpr int Batches = 201;
    for (int b = 0; b < Batches; ++b) {  // interleaved, so all see the same machine
        fastest.push_back(perCall(ours(FastestConversionPath())));
        yuv.push_back(perCall(peer));
        floorTimes.push_back(perCall(floorCopy));
        if (avx2) sse2.push_back(perCall(ours(ConversionPath::Sse2)));
        if (b % 10 == 0) scalar.push_back(perCall(ours(ConversionPath::Scalar)));
    }

    // The worst frames, each repeated, next to libyuv on the same frame.
    struct Worst {
        std::string name;
        FrameData frame;
        std::vector<double> ours, peer;
    };
    std::vector<Worst> worst = {{"every pixel on a whole green", EveryPixelOnAWholeGreen(), {}, {}},
                                {"half the pixels on a whole green", HalfThePixelsOnAWholeGreen(), {}, {}}};
    for (int b = 0; b < 51; ++b) {
        for (Worst& w : worst) {
            w.ours.push_back(Sample(1, 50, [&] {
                                 ConvertFrame(w.frame, image);
                                 sink = sink + image[0].green;
                             })[0]);
            w.peer.push_back(Sample(1, 50, [&] {
                                 libyuv::UYVYToARGB(w.frame.data(), static_cast<int>(RowBytes),
                                                    reinterpret_cast<std::uint8_t*>(copy.data()), FrameWidth * 4,
                                                    FrameWidth, FrameHeight);
                                 sink = sink + copy[0].green;
                             })[0]);
        }
    }

    const Stats f = Summarise(floorTimes);
    const Stats p = Summarise(yuv);
    const Stats o = Summarise(fastest);
    const std::string varied = " (" + std::to_string(frames.size()) + " frames)";
    PrintRow("floor: copy 27,648 bytes (native)", f, "us", 0, "");
    PrintRow("peer: libyuv UYVYToARGB 96x72" + varied, p, "us", p.median / f.median, "floor");
    PrintRow(std::string("ConvertFrame, ") + (avx2 ? "AVX2" : "SSE2") + varied, o, "us", o.median / p.median,
             "libyuv; target <= 2x");
    if (avx2) {
        const Stats s = Summarise(sse2);
        PrintRow("ConvertFrame, SSE2 route" + varied, s, "us", s.median / p.median, "libyuv");
    }
    const Stats sc = Summarise(scalar);
    PrintRow("ConvertFrame, scalar double route" + varied, sc, "us", sc.median / p.median, "libyuv");
    for (const Worst& w : worst) {
        const Stats ws = Summarise(w.ours);
        PrintRow("worst: " + w.name, ws, "us", ws.median / Median(w.peer), "libyuv on the same frame");
    }
    return 0;
}
