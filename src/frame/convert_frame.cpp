#include "frame/convert_frame.h"

namespace zunar {
namespace {

// The five coefficients, as the nearest doubles.
constexpr double RedFromCr = 1.4;
constexpr double GreenFromLuma = 1.02;  // only green scales luma
constexpr double GreenFromCr = 0.75;
constexpr double GreenFromCb = 0.336;
constexpr double BlueFromCb = 1.77;

// Every product the conversion needs, taken once per sample value. A table
// entry is the very double the multiplication would give, so looking it up
// performs the same operations in the same order as multiplying each time.
struct ProductTables {
    std::array<double, 256> redCr;
    std::array<double, 256> greenLuma;
    std::array<double, 256> greenCr;
    std::array<double, 256> greenCb;
    std::array<double, 256> blueCb;
};

ProductTables MakeProductTables() {
    ProductTables t{};
    for (int v = 0; v < 256; ++v) {
        const double difference = v - 128;  // exact
        t.redCr[v] = difference * RedFromCr;
        t.greenLuma[v] = v * GreenFromLuma;
        t.greenCr[v] = difference * GreenFromCr;
        t.greenCb[v] = GreenFromCb * difference;
        t.blueCb[v] = BlueFromCb * difference;
    }
    return t;
}

const ProductTables& Products() {
    static const ProductTables tables = MakeProductTables();
    return tables;
}

// floor() followed by clamping to 0-255. Below 0 and from 256 up the clamp
// decides alone; in between, truncation toward zero is the floor.
std::uint8_t FloorToByte(double value) {
    if (value < 0.0) return 0;
    if (value >= 256.0) return 255;
    return static_cast<std::uint8_t>(value);
}

Colour Convert(const ProductTables& t, int y, int cb, int cr) {
    const double luma = y;
    return Colour{
        FloorToByte(t.redCr[cr] + luma),
        FloorToByte((t.greenLuma[y] - t.greenCr[cr]) - t.greenCb[cb]),
        FloorToByte(t.blueCb[cb] + luma),
    };
}

}  // namespace

Colour ConvertSamples(int y, int cb, int cr) { return Convert(Products(), y, cb, cr); }

void ConvertFrame(const FrameData& frame, PixelImage& image) {
    const ProductTables& t = Products();
    for (int row = 0; row < FrameHeight; ++row) {
        PixelQuad* out = &image[PixelIndex(0, row)];
        for (int x = 0; x < FrameWidth; ++x) {
            const Samples s = SampleAt(frame, x, row);
            const Colour c = Convert(t, s.y, s.cb, s.cr);
            out[x].blue = c.blue;
            out[x].green = c.green;
            out[x].red = c.red;
        }
    }
}

}  // namespace zunar
