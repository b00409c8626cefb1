// ConvertFrame in 16-bit integer lanes with SSE2, eight pairs (16 pixels) a
// step. Each channel is Y plus the floor of an exact decimal product, and
// that floor is taken by integer arithmetic on the decimal's numerator:
//   red   = Y + floor(1.4 (Cr - 128))
//   green = Y + floor(-0.75 (Cr - 128)) + floor((125 q + 10 Y - 168 (Cb - 128)) / 500)
//           with q the quarters left over from -0.75 (Cr - 128)
//   blue  = Y + floor(1.77 (Cb - 128))
// then clamped to 0-255. Where the exact value is a tenth or more from a
// whole number no double rounding (a few units in the 14th digit) can cross
// it, so these floors equal the double arithmetic's. On a whole number the
// doubles may land just below it: red does so only for three Cr values at
// small Y, corrected in the lanes; green's whole-number lanes are marked and
// converted again by the exact double route. Blue never does.
#include "frame/convert_frame_paths.h"

#ifdef ZUNAR_X86_64
#include <emmintrin.h>

namespace zunar::conversion {
namespace {

constexpr int PairsPerStep = 8;

// The pixel of a step each mark bit stands for (see ConvertStep).
constexpr std::int8_t PixelOfMarkBit[16] = {0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15};

// Every constant a step needs, built once outside the loop.
struct Constants {
    __m128i lowByte = _mm_set1_epi16(0xFF);
    __m128i lowByteOf32 = _mm_set1_epi32(0xFF);
    __m128i zero = _mm_setzero_si128();
    // red: floor(1.4 (Cr - 128)) = (8 Cr - 1023) x 11469 >> 16, signed, in
    // one multiply: 8 x 11469 / 2^16 is 1.4 within 0.007 over all Cr, less
    // than the fifth that separates 1.4 (Cr - 128) from the next whole
    // number, and the offset puts every Cr on the right side of it.
    __m128i redMagic = _mm_set1_epi16(11469);
    __m128i redStart = _mm_set1_epi16(-1023);
    __m128i redCr[3];
    __m128i redReached[3];
    // green
    __m128i three = _mm_set1_epi16(3);
    __m128i minus3dOffset = _mm_set1_epi16(384);
    __m128i quarterMask = _mm_set1_epi16(3);
    __m128i hundredTwentyFive = _mm_set1_epi16(125);
    __m128i greenOffset = _mm_set1_epi16(static_cast<short>(43004));  // 21,504 for -168 x -128, 21,500 = 43 x 500
    __m128i ten = _mm_set1_epi16(10);
    __m128i hundredSixtyEight = _mm_set1_epi16(168);
    __m128i fiveHundredthMagic = _mm_set1_epi16(static_cast<short>(33555));  // 2^24 / 500, rounded up
    __m128i fiveHundred = _mm_set1_epi16(500);
    __m128i greenSteps = _mm_set1_epi16(43);
    // blue: floor(1.77 (Cb - 128)) = (250 Cb - 31999) x 464 >> 16, signed,
    // in one multiply: 250 x 464 / 2^16 is 1.77 within 0.005 over all Cb,
    // less than the hundredth between 1.77 (Cb - 128) and the next whole
    // number. 250 Cb wraps past 32767; the sum does not.
    __m128i twoHundredFifty = _mm_set1_epi16(250);
    __m128i blueStart = _mm_set1_epi16(-31999);
    __m128i blueMagic = _mm_set1_epi16(464);

    Constants() {
        for (int i = 0; i < 3; ++i) {
            redCr[i] = _mm_set1_epi16(static_cast<short>(RedShortfalls[i].cr));
            redReached[i] = _mm_set1_epi16(static_cast<short>(RedShortfalls[i].reachedFromLuma));
        }
    }
};

__m128i Load(const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The low 16 bits of each 32-bit lane, sign-extended so that packing keeps them.
__m128i LowHalves(__m128i v) { return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16); }

struct ChannelsOfCr {
    __m128i redSteps;        // floor(1.4 (Cr - 128))
    __m128i redReachedFrom;  // Y below which red falls one short; 0 for most Cr
    __m128i greenWhole;      // floor(-0.75 (Cr - 128)) - 43
    __m128i greenQuarters;   // 125 x quarters left over + the offset
};

ChannelsOfCr FromCr(const Constants& k, __m128i cr) {
    ChannelsOfCr c;
    c.redSteps = _mm_mulhi_epi16(_mm_add_epi16(_mm_slli_epi16(cr, 3), k.redStart), k.redMagic);
    __m128i reached = k.zero;
    for (int i = 0; i < 3; ++i) {
        reached = _mm_or_si128(reached, _mm_and_si128(_mm_cmpeq_epi16(cr, k.redCr[i]), k.redReached[i]));
    }
    c.redReachedFrom = reached;
    const __m128i minus3d = _mm_sub_epi16(k.minus3dOffset, _mm_mullo_epi16(cr, k.three));
    c.greenWhole = _mm_sub_epi16(_mm_srai_epi16(minus3d, 2), k.greenSteps);
    c.greenQuarters =
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(minus3d, k.quarterMask), k.hundredTwentyFive), k.greenOffset);
    return c;
}

// Each channel before clamping: packing to bytes clamps to 0-255.
struct PixelLanes {
    __m128i blue;
    __m128i green;
    __m128i red;
    __m128i greenOnWhole;  // all ones where green's exact value is a whole number
};

PixelLanes Pixels(const Constants& k, const ChannelsOfCr& c, __m128i y, __m128i cb) {
    PixelLanes p;
    const __m128i red = _mm_add_epi16(y, c.redSteps);
    p.red = _mm_add_epi16(red, _mm_cmpgt_epi16(c.redReachedFrom, y));  // one short: add -1

    const __m128i numerator = _mm_sub_epi16(_mm_add_epi16(c.greenQuarters, _mm_mullo_epi16(y, k.ten)),
                                            _mm_mullo_epi16(cb, k.hundredSixtyEight));
    const __m128i fifths = _mm_srli_epi16(_mm_mulhi_epu16(numerator, k.fiveHundredthMagic), 8);
    p.greenOnWhole = _mm_cmpeq_epi16(numerator, _mm_mullo_epi16(fifths, k.fiveHundred));
    p.green = _mm_add_epi16(_mm_add_epi16(y, c.greenWhole), fifths);

    const __m128i blueSteps = _mm_mulhi_epi16(_mm_add_epi16(_mm_mullo_epi16(cb, k.twoHundredFifty), k.blueStart), k.blueMagic);
    p.blue = _mm_add_epi16(y, blueSteps);
    return p;
}

// One step: pairs holds eight pairs Cb Y Cr Y; next holds, at every fourth
// byte, the Cb of the following pair. Returns the marks of the pixels whose
// green must be taken again by the exact double route.
unsigned ConvertStep(const Constants& k, const std::uint8_t* pairs, const std::uint8_t* next, PixelQuad* out) {
    const __m128i a = Load(pairs);
    const __m128i b = Load(pairs + 16);
    const __m128i cbY = _mm_packs_epi32(LowHalves(a), LowHalves(b));
    const __m128i crY = _mm_packs_epi32(_mm_srai_epi32(a, 16), _mm_srai_epi32(b, 16));
    const __m128i cbNext = _mm_packs_epi32(_mm_and_si128(Load(next), k.lowByteOf32),
                                           _mm_and_si128(Load(next + 16), k.lowByteOf32));
    const __m128i cb = _mm_and_si128(cbY, k.lowByte);
    const __m128i y0 = _mm_srli_epi16(cbY, 8);
    const __m128i cr = _mm_and_si128(crY, k.lowByte);
    const __m128i y1 = _mm_srli_epi16(crY, 8);

    const ChannelsOfCr c = FromCr(k, cr);
    const PixelLanes even = Pixels(k, c, y0, cb);
    const PixelLanes odd = Pixels(k, c, y1, cbNext);

    const __m128i blue = _mm_packus_epi16(even.blue, odd.blue);  // even pixels 0-7, odd pixels 0-7
    const __m128i green = _mm_packus_epi16(even.green, odd.green);
    const __m128i red = _mm_packus_epi16(even.red, odd.red);
    const __m128i evenBlueGreen = _mm_unpacklo_epi8(blue, green);
    const __m128i oddBlueGreen = _mm_unpackhi_epi8(blue, green);
    const __m128i evenRed = _mm_unpacklo_epi8(red, k.zero);
    const __m128i oddRed = _mm_unpackhi_epi8(red, k.zero);
    const __m128i evenLow = _mm_unpacklo_epi16(evenBlueGreen, evenRed);
    const __m128i evenHigh = _mm_unpackhi_epi16(evenBlueGreen, evenRed);
    const __m128i oddLow = _mm_unpacklo_epi16(oddBlueGreen, oddRed);
    const __m128i oddHigh = _mm_unpackhi_epi16(oddBlueGreen, oddRed);
    __m128i* to = reinterpret_cast<__m128i*>(out);
    _mm_storeu_si128(to, _mm_unpacklo_epi32(evenLow, oddLow));
    _mm_storeu_si128(to + 1, _mm_unpackhi_epi32(evenLow, oddLow));
    _mm_storeu_si128(to + 2, _mm_unpacklo_epi32(evenHigh, oddHigh));
    _mm_storeu_si128(to + 3, _mm_unpackhi_epi32(evenHigh, oddHigh));

    // Bits 0-7: even pixels of pairs 0-7; bits 8-15: odd pixels.
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(even.greenOnWhole, odd.greenOnWhole)));
}

}  // namespace

void ConvertSse2(const std::uint8_t* samples, PixelQuad* image) {
    // Read through a pointer the compiler cannot see into, so that it
    // keeps each multiply by a constant as one multiply instead of a
    // chain of shifts and adds, and does not rebuild constants in the loop.
    const Constants built;
    const Constants* const volatile opaque = &built;
    const Constants k = *opaque;
    ConvertInSteps<PairsPerStep>(samples, image, PixelOfMarkBit,
                                 [&k](const std::uint8_t* pairs, const std::uint8_t* next, PixelQuad* out) {
                                     return ConvertStep(k, pairs, next, out);
                                 });
}

}  // namespace zunar::conversion
#endif
