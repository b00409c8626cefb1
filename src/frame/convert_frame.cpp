#include "frame/convert_frame.h"

#include <algorithm>
#include <memory>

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
// Red and blue depend on two samples only, so their finished bytes are
// tabled whole, computed by the same expressions.
struct ConversionTables {
    std::array<double, 256> greenLuma;
    std::array<double, 256> greenCr;
    std::array<double, 256> greenCb;
    std::array<std::uint8_t, 256 * 256> red;   // [Cr][Y]
    std::array<std::uint8_t, 256 * 256> blue;  // [Cb][Y]
};

// floor() followed by clamping to 0-255. Clamping first and truncating after
// gives the same byte: below 0 and from 255 up the clamp decides alone, and
// in between truncation toward zero is the floor. min and max need no branch.
std::uint8_t FloorToByte(double value) {
    return static_cast<std::uint8_t>(static_cast<int>(std::min(std::max(value, 0.0), 255.0)));
}

std::unique_ptr<ConversionTables> MakeConversionTables() {
    auto t = std::make_unique<ConversionTables>();
    for (int v = 0; v < 256; ++v) {
        const double difference = v - 128;  // exact
        t->greenLuma[v] = v * GreenFromLuma;
        t->greenCr[v] = difference * GreenFromCr;
        t->greenCb[v] = GreenFromCb * difference;
        const double redProduct = difference * RedFromCr;
        const double blueProduct = BlueFromCb * difference;
        for (int y = 0; y < 256; ++y) {
            const double luma = y;
            t->red[v * 256 + y] = FloorToByte(redProduct + luma);
            t->blue[v * 256 + y] = FloorToByte(blueProduct + luma);
        }
    }
    return t;
}

const ConversionTables& Tables() {
    static const std::unique_ptr<ConversionTables> tables = MakeConversionTables();
    return *tables;
}

void Store(const ConversionTables& t, int y, int cb, int cr, PixelQuad& out) {
    out.blue = t.blue[cb * 256 + y];
    out.green = FloorToByte((t.greenLuma[y] - t.greenCr[cr]) - t.greenCb[cb]);
    out.red = t.red[cr * 256 + y];
}

}  // namespace

Colour ConvertSamples(int y, int cb, int cr) {
    PixelQuad pixel{};
    Store(Tables(), y, cb, cr, pixel);
    return Colour{pixel.red, pixel.green, pixel.blue};
}

// A pair of pixels at a time: Cb Y Cr Y, the odd pixel taking its Cb from the
// first byte of the next pair (for the last pair of a row the next row's
// first byte, for the last row the trailer's centre X), as the sample rule says.
void ConvertFrame(const FrameData& frame, PixelImage& image) {
    const ConversionTables& t = Tables();
    for (int row = 0; row < FrameHeight; ++row) {
        const std::uint8_t* pair = &frame[RowBytes * static_cast<std::size_t>(row)];
        PixelQuad* out = &image[PixelIndex(0, row)];
        for (int x = 0; x < FrameWidth; x += 2, pair += 4, out += 2) {
            Store(t, pair[1], pair[0], pair[2], out[0]);
            Store(t, pair[3], pair[4], pair[2], out[1]);
        }
    }
}

}  // namespace zunar
