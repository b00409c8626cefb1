#include "frame/convert_frame.h"

#include <algorithm>
#include <bit>

#include "frame/convert_frame_paths.h"

namespace zunar {
namespace {

// floor() followed by clamping to 0-255, for the values the conversion makes
// (well inside the range of int). Truncating toward zero and clamping after
// gives the same byte: from 0 up truncation is the floor, and below 0 both
// end at 0. Clamping the integer compiles to selections, not to branches
// that colours in no order would mispredict.
std::uint8_t FloorToByte(double value) {
    const int truncated = static_cast<int>(value);
    return static_cast<std::uint8_t>(truncated < 0 ? 0 : truncated > 255 ? 255 : truncated);
}

void ConvertScalar(const FrameData& frame, PixelImage& image) {
    for (int row = 0; row < FrameHeight; ++row) {
        for (int x = 0; x < FrameWidth; ++x) {
            const Samples s = SampleAt(frame, x, row);
            conversion::ConvertPixelExactly(s.y, s.cb, s.cr, image[PixelIndex(x, row)]);
        }
    }
}

// The first Y from which (Cr - 128) x 1.4 + Y in doubles reaches the whole
// number 1.4 x (Cr - 128) + Y, where that is whole; 0 where it never falls short.
constexpr int RedReachedFromLuma(int cr) {
    const int tenfold = 14 * (cr - 128);
    if (tenfold % 10 != 0) return 0;  // a tenth or more from a whole number: no rounding crosses it
    for (int y = 0; y < 256; ++y) {
        if ((cr - 128) * 1.4 + y >= tenfold / 10 + y) return y;
    }
    return 256;
}

constexpr bool RedShortfallsAreComplete() {
    for (int cr = 0; cr < 256; ++cr) {
        int listed = 0;
        for (const conversion::RedShortfall& s : conversion::RedShortfalls) {
            if (s.cr == cr) listed = s.reachedFromLuma;
        }
        if (RedReachedFromLuma(cr) != listed) return false;
    }
    return true;
}
static_assert(RedShortfallsAreComplete(), "the vector routes correct red exactly where doubles fall short");

std::uint8_t GreenExactly(int y, int cb, int cr) {
    return FloorToByte((y * 1.02 - (cr - 128) * 0.75) - 0.336 * (cb - 128));
}

}  // namespace

namespace conversion {

// The three lines of the colour conversion, each operation rounded to double
// at its own step, in this order.
void ConvertPixelExactly(int y, int cb, int cr, PixelQuad& out) {
    const double red = (cr - 128) * 1.4 + y;
    const double blue = 1.77 * (cb - 128) + y;
    out.blue = FloorToByte(blue);
    out.green = GreenExactly(y, cb, cr);
    out.red = FloorToByte(red);
}

void RetakeMarkedGreens(const std::uint8_t* samples, PixelQuad* image, const MarkedStep* marks, int count,
                        int pixelsPerStep, const std::int8_t* pixelOfBit) {
    for (const MarkedStep* mark = marks; mark != marks + count; ++mark) {
        for (unsigned bits = mark->bits; bits != 0; bits &= bits - 1) {
            const auto pixel = static_cast<unsigned>(mark->step * pixelsPerStep + pixelOfBit[std::countr_zero(bits)]);
            const unsigned row = pixel / FrameWidth;
            const unsigned x = pixel % FrameWidth;
            // The pair's bytes Cb Y Cr Y, and after them the Cb an odd pixel
            // takes. Picked by offset, not by a branch: even and odd pixels
            // come in no order the processor could predict.
            const unsigned odd = x % 2;
            const std::uint8_t* pair = samples + RowBytes * row + 2 * (x - odd);
            image[PixelIndex(static_cast<int>(x), static_cast<int>(row))].green =
                GreenExactly(pair[1 + 2 * odd], pair[4 * odd], pair[2]);
        }
    }
}

}  // namespace conversion

Colour ConvertSamples(int y, int cb, int cr) {
    PixelQuad pixel{};
    conversion::ConvertPixelExactly(y, cb, cr, pixel);
    return Colour{pixel.red, pixel.green, pixel.blue};
}

bool CanRunConversionPath(ConversionPath path) {
    switch (path) {
        case ConversionPath::Scalar:
            return true;
#ifdef ZUNAR_X86_64
        case ConversionPath::Sse2:
            return true;
        case ConversionPath::Avx2:
            return ProcessorRunsAvx2();
#endif
        default:
            return false;
    }
}

ConversionPath FastestConversionPath() {
    static const ConversionPath fastest = CanRunConversionPath(ConversionPath::Avx2)   ? ConversionPath::Avx2
                                          : CanRunConversionPath(ConversionPath::Sse2) ? ConversionPath::Sse2
                                                                                       : ConversionPath::Scalar;
    return fastest;
}

void ConvertFrame(const FrameData& frame, PixelImage& image) { ConvertFrameOn(FastestConversionPath(), frame, image); }

void ConvertFrameOn(ConversionPath path, const FrameData& frame, PixelImage& image) {
    switch (path) {
#ifdef ZUNAR_X86_64
        case ConversionPath::Avx2:
            conversion::ConvertAvx2(frame.data(), image.data());
            return;
        case ConversionPath::Sse2:
            conversion::ConvertSse2(frame.data(), image.data());
            return;
#endif
        default:
            ConvertScalar(frame, image);
            return;
    }
}

}  // namespace zunar
