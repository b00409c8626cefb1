// ConvertFrame in 16-bit integer lanes with AVX2, sixteen pairs (32 pixels)
// a step: the same arithmetic as the SSE2 route (see convert_frame_sse2.cpp
// for why it equals the double arithmetic), twice as wide. This file alone is
// compiled for AVX2; it calls nothing inline that other files share.
#include "frame/convert_frame_paths.h"

#ifdef ZUNAR_X86_64
#include <immintrin.h>

#include <cstring>

namespace zunar::conversion {
namespace {

constexpr int PairsPerStep = 16;
constexpr int StepBytes = PairsPerStep * 4;
constexpr int RowPairs = 48;
constexpr int Rows = 72;

// Every constant a step needs, built once outside the loop.
struct Constants {
    __m256i lowByte = _mm256_set1_epi16(0xFF);
    __m256i lowByteOf32 = _mm256_set1_epi32(0xFF);
    __m256i zero = _mm256_setzero_si256();
    __m256i max = _mm256_set1_epi16(255);
    // red: (14 Cr + 8) / 10 = floor(1.4 (Cr - 128)) + 180, via x * 6554 >> 16
    __m256i fourteen = _mm256_set1_epi16(14);
    __m256i eight = _mm256_set1_epi16(8);
    __m256i tenthMagic = _mm256_set1_epi16(6554);
    __m256i redOffset = _mm256_set1_epi16(180);
    __m256i redCr[3];
    __m256i redReached[3];
    // green
    __m256i three = _mm256_set1_epi16(3);
    __m256i minus3dOffset = _mm256_set1_epi16(384);
    __m256i quarterMask = _mm256_set1_epi16(3);
    __m256i hundredTwentyFive = _mm256_set1_epi16(125);
    __m256i greenOffset = _mm256_set1_epi16(static_cast<short>(43004));  // 21,504 for -168 x -128, 21,500 = 43 x 500
    __m256i ten = _mm256_set1_epi16(10);
    __m256i hundredSixtyEight = _mm256_set1_epi16(168);
    __m256i fiveHundredthMagic = _mm256_set1_epi16(static_cast<short>(33555));  // 2^24 / 500, rounded up
    __m256i fiveHundred = _mm256_set1_epi16(500);
    __m256i greenSteps = _mm256_set1_epi16(43);
    // blue: (177 Cb + 44) / 100 = floor(1.77 (Cb - 128)) + 227
    __m256i hundredSeventySeven = _mm256_set1_epi16(177);
    __m256i fortyFour = _mm256_set1_epi16(44);
    __m256i hundredthMagic = _mm256_set1_epi16(static_cast<short>(41944));  // 2^22 / 100, rounded up
    __m256i blueOffset = _mm256_set1_epi16(227);

    Constants() {
        for (int i = 0; i < 3; ++i) {
            redCr[i] = _mm256_set1_epi16(static_cast<short>(RedShortfalls[i].cr));
            redReached[i] = _mm256_set1_epi16(static_cast<short>(RedShortfalls[i].reachedFromLuma));
        }
    }
};

__m256i Load(const std::uint8_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

// The low 16 bits of each 32-bit lane, sign-extended so that packing keeps them.
__m256i LowHalves(__m256i v) { return _mm256_srai_epi32(_mm256_slli_epi32(v, 16), 16); }

__m256i Clamp(const Constants& k, __m256i v) { return _mm256_min_epi16(_mm256_max_epi16(v, k.zero), k.max); }

struct ChannelsOfCr {
    __m256i redSteps;        // floor(1.4 (Cr - 128))
    __m256i redReachedFrom;  // Y below which red falls one short; 0 for most Cr
    __m256i greenWhole;      // floor(-0.75 (Cr - 128)) - 43
    __m256i greenQuarters;   // 125 x quarters left over + the offset
};

ChannelsOfCr FromCr(const Constants& k, __m256i cr) {
    ChannelsOfCr c;
    const __m256i tenths = _mm256_add_epi16(_mm256_mullo_epi16(cr, k.fourteen), k.eight);
    c.redSteps = _mm256_sub_epi16(_mm256_mulhi_epu16(tenths, k.tenthMagic), k.redOffset);
    __m256i reached = k.zero;
    for (int i = 0; i < 3; ++i) {
        reached = _mm256_or_si256(reached, _mm256_and_si256(_mm256_cmpeq_epi16(cr, k.redCr[i]), k.redReached[i]));
    }
    c.redReachedFrom = reached;
    const __m256i minus3d = _mm256_sub_epi16(k.minus3dOffset, _mm256_mullo_epi16(cr, k.three));
    c.greenWhole = _mm256_sub_epi16(_mm256_srai_epi16(minus3d, 2), k.greenSteps);
    c.greenQuarters =
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(minus3d, k.quarterMask), k.hundredTwentyFive), k.greenOffset);
    return c;
}

struct PixelLanes {
    __m256i blueGreen;  // blue | green << 8
    __m256i red;
    __m256i greenOnWhole;  // all ones where green's exact value is a whole number
};

PixelLanes Pixels(const Constants& k, const ChannelsOfCr& c, __m256i y, __m256i cb) {
    PixelLanes p;
    __m256i red = _mm256_add_epi16(y, c.redSteps);
    red = _mm256_add_epi16(red, _mm256_cmpgt_epi16(c.redReachedFrom, y));  // one short: add -1
    p.red = Clamp(k, red);

    const __m256i numerator = _mm256_sub_epi16(_mm256_add_epi16(c.greenQuarters, _mm256_mullo_epi16(y, k.ten)),
                                            _mm256_mullo_epi16(cb, k.hundredSixtyEight));
    const __m256i fifths = _mm256_srli_epi16(_mm256_mulhi_epu16(numerator, k.fiveHundredthMagic), 8);
    p.greenOnWhole = _mm256_cmpeq_epi16(numerator, _mm256_mullo_epi16(fifths, k.fiveHundred));
    const __m256i green = Clamp(k, _mm256_add_epi16(_mm256_add_epi16(y, c.greenWhole), fifths));

    const __m256i hundredths = _mm256_add_epi16(_mm256_mullo_epi16(cb, k.hundredSeventySeven), k.fortyFour);
    const __m256i blueSteps = _mm256_srli_epi16(_mm256_mulhi_epu16(hundredths, k.hundredthMagic), 6);
    const __m256i blue = Clamp(k, _mm256_sub_epi16(_mm256_add_epi16(y, blueSteps), k.blueOffset));
    p.blueGreen = _mm256_or_si256(blue, _mm256_slli_epi16(green, 8));
    return p;
}

// One step: pairs holds sixteen pairs Cb Y Cr Y; next holds, at every fourth
// byte, the Cb of the following pair.
void ConvertStep(const Constants& k, const std::uint8_t* pairs, const std::uint8_t* next, PixelQuad* out) {
    const __m256i a = Load(pairs);
    const __m256i b = Load(pairs + 32);
    const __m256i cbY = _mm256_packs_epi32(LowHalves(a), LowHalves(b));
    const __m256i crY = _mm256_packs_epi32(_mm256_srai_epi32(a, 16), _mm256_srai_epi32(b, 16));
    const __m256i cbNext = _mm256_packs_epi32(_mm256_and_si256(Load(next), k.lowByteOf32),
                                           _mm256_and_si256(Load(next + 32), k.lowByteOf32));
    const __m256i cb = _mm256_and_si256(cbY, k.lowByte);
    const __m256i y0 = _mm256_srli_epi16(cbY, 8);
    const __m256i cr = _mm256_and_si256(crY, k.lowByte);
    const __m256i y1 = _mm256_srli_epi16(crY, 8);

    const ChannelsOfCr c = FromCr(k, cr);
    const PixelLanes even = Pixels(k, c, y0, cb);
    const PixelLanes odd = Pixels(k, c, y1, cbNext);

    // Packing works within each 128-bit half: word w of a lane vector holds
    // pair w for w 0-3 and 12-15, pair w + 4 for 4-7, pair w - 4 for 8-11.
    const __m256i evenLow = _mm256_unpacklo_epi16(even.blueGreen, even.red);    // pairs 0-3 | 4-7
    const __m256i evenHigh = _mm256_unpackhi_epi16(even.blueGreen, even.red);   // pairs 8-11 | 12-15
    const __m256i oddLow = _mm256_unpacklo_epi16(odd.blueGreen, odd.red);
    const __m256i oddHigh = _mm256_unpackhi_epi16(odd.blueGreen, odd.red);
    const __m256i pixels0 = _mm256_unpacklo_epi32(evenLow, oddLow);    // pixels 0-3 | 8-11
    const __m256i pixels4 = _mm256_unpackhi_epi32(evenLow, oddLow);    // pixels 4-7 | 12-15
    const __m256i pixels16 = _mm256_unpacklo_epi32(evenHigh, oddHigh);  // pixels 16-19 | 24-27
    const __m256i pixels20 = _mm256_unpackhi_epi32(evenHigh, oddHigh);  // pixels 20-23 | 28-31
    __m256i* to = reinterpret_cast<__m256i*>(out);
    _mm256_storeu_si256(to, _mm256_permute2x128_si256(pixels0, pixels4, 0x20));
    _mm256_storeu_si256(to + 1, _mm256_permute2x128_si256(pixels0, pixels4, 0x31));
    _mm256_storeu_si256(to + 2, _mm256_permute2x128_si256(pixels16, pixels20, 0x20));
    _mm256_storeu_si256(to + 3, _mm256_permute2x128_si256(pixels16, pixels20, 0x31));

    // Bits 0-7 and 16-23: even pixels of words 0-7 and 8-15; bits 8-15 and
    // 24-31: odd pixels of the same words.
    unsigned marked =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(even.greenOnWhole, odd.greenOnWhole)));
    for (int bit = 0; marked != 0; ++bit, marked >>= 1) {
        if ((marked & 1) == 0) continue;
        const int word = bit % 8 + (bit >= 16 ? 8 : 0);
        const int pair = word < 4 ? word : word < 8 ? word + 4 : word < 12 ? word - 4 : word;
        const bool isOdd = bit % 16 >= 8;
        const std::uint8_t* p = pairs + 4 * pair;
        ConvertPixelExactly(p[isOdd ? 3 : 1], isOdd ? next[4 * pair] : p[0], p[2], out[2 * pair + (isOdd ? 1 : 0)]);
    }
}

}  // namespace

void ConvertAvx2(const std::uint8_t* samples, PixelQuad* image) {
    const Constants k;
    for (int row = 0; row < Rows; ++row) {
        const std::uint8_t* rowPairs = samples + row * RowPairs * 4;
        PixelQuad* out = image + (Rows - 1 - row) * RowPairs * 2;
        for (int step = 0; step < RowPairs / PairsPerStep; ++step) {
            const std::uint8_t* pairs = rowPairs + step * StepBytes;
            if (row == Rows - 1 && step == RowPairs / PairsPerStep - 1) {
                // The last step's following Cb bytes end at the trailer's
                // centre X; a load past it would leave the frame.
                std::uint8_t tail[StepBytes] = {};
                std::memcpy(tail, pairs + 4, StepBytes - 3);
                ConvertStep(k, pairs, tail, out + step * PairsPerStep * 2);
            } else {
                ConvertStep(k, pairs, pairs + 4, out + step * PairsPerStep * 2);
            }
        }
    }
}

}  // namespace zunar::conversion
#endif
