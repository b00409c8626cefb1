// ConvertFrame in 16-bit integer lanes with AVX2, sixteen pairs (32 pixels)
// a step: the same arithmetic as the SSE2 route (see convert_frame_sse2.cpp
// for why it equals the double arithmetic), twice as wide. This file alone is
// compiled for AVX2; it calls nothing inline that other files share (its
// walk over the frame is its own copy, made for its own lambda).
#include "frame/convert_frame_paths.h"

#ifdef ZUNAR_X86_64
#include <immintrin.h>

namespace zunar::conversion {
namespace {

constexpr int PairsPerStep = 16;

// The pixel of a step each mark bit stands for (see ConvertStep).
constexpr std::int8_t PixelOfMarkBit[32] = {
    0,  2,  4,  6,  16, 18, 20, 22, 1,  3,  5,  7,  17, 19, 21, 23,  // low half: pairs 0-3, 8-11
    8,  10, 12, 14, 24, 26, 28, 30, 9,  11, 13, 15, 25, 27, 29, 31,  // high half: pairs 4-7, 12-15
};

// Every constant a step needs, built once outside the loop.
struct Constants {
    __m256i lowByte = _mm256_set1_epi16(0xFF);
    __m256i lowByteOf32 = _mm256_set1_epi32(0xFF);
    __m256i lowNibble = _mm256_set1_epi16(0x0F);
    __m256i zero = _mm256_setzero_si256();
    // Within each 128-bit half: the Cb Y words of four pairs, then their Cr Y words.
    __m256i wordsByKind = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15,  //
                                           0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
    // red: floor(1.4 (Cr - 128)) = (8 Cr - 1023) x 11469 >> 16, signed, in
    // one multiply: 8 x 11469 / 2^16 is 1.4 within 0.007 over all Cr, less
    // than the fifth that separates 1.4 (Cr - 128) from the next whole
    // number, and the offset puts every Cr on the right side of it.
    __m256i redMagic = _mm256_set1_epi16(11469);
    __m256i redStart = _mm256_set1_epi16(-1023);
    // The short Cr values differ in their low four bits, so a 16-entry
    // look-up by those bits finds the candidate and its Y, and comparing the
    // whole Cr confirms it.
    __m256i shortCrByLowBits;
    __m256i reachedByLowBits;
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
    // blue: floor(1.77 (Cb - 128)) = (250 Cb - 31999) x 464 >> 16, signed,
    // in one multiply: 250 x 464 / 2^16 is 1.77 within 0.005 over all Cb,
    // less than the hundredth between 1.77 (Cb - 128) and the next whole
    // number. 250 Cb wraps past 32767; the sum does not.
    __m256i twoHundredFifty = _mm256_set1_epi16(250);
    __m256i blueStart = _mm256_set1_epi16(-31999);
    __m256i blueMagic = _mm256_set1_epi16(464);

    Constants() {
        // Entry 0 stays 0 in both: the high byte of every word looks it up.
        char crs[32] = {};
        char reached[32] = {};
        for (const RedShortfall& s : RedShortfalls) {
            crs[s.cr & 15] = crs[16 + (s.cr & 15)] = static_cast<char>(s.cr);
            reached[s.cr & 15] = reached[16 + (s.cr & 15)] = static_cast<char>(s.reachedFromLuma);
        }
        shortCrByLowBits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(crs));
        reachedByLowBits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(reached));
    }
};

__m256i Load(const std::uint8_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

void StoreHalves(__m128i* low, __m128i* high, __m256i v) {
    _mm_storeu_si128(low, _mm256_castsi256_si128(v));
    _mm_storeu_si128(high, _mm256_extracti128_si256(v, 1));
}

struct ChannelsOfCr {
    __m256i redSteps;        // floor(1.4 (Cr - 128))
    __m256i redReachedFrom;  // Y below which red falls one short; 0 for most Cr
    __m256i greenWhole;      // floor(-0.75 (Cr - 128)) - 43
    __m256i greenQuarters;   // 125 x quarters left over + the offset
};

ChannelsOfCr FromCr(const Constants& k, __m256i cr) {
    ChannelsOfCr c;
    c.redSteps = _mm256_mulhi_epi16(_mm256_add_epi16(_mm256_slli_epi16(cr, 3), k.redStart), k.redMagic);
    const __m256i lowBits = _mm256_and_si256(cr, k.lowNibble);
    const __m256i isShort = _mm256_cmpeq_epi16(_mm256_shuffle_epi8(k.shortCrByLowBits, lowBits), cr);
    c.redReachedFrom = _mm256_and_si256(_mm256_shuffle_epi8(k.reachedByLowBits, lowBits), isShort);
    const __m256i minus3d = _mm256_sub_epi16(k.minus3dOffset, _mm256_mullo_epi16(cr, k.three));
    c.greenWhole = _mm256_sub_epi16(_mm256_srai_epi16(minus3d, 2), k.greenSteps);
    c.greenQuarters = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_and_si256(minus3d, k.quarterMask), k.hundredTwentyFive), k.greenOffset);
    return c;
}

// Each channel before clamping: packing to bytes clamps to 0-255.
struct PixelLanes {
    __m256i blue;
    __m256i green;
    __m256i red;
    __m256i greenOnWhole;  // all ones where green's exact value is a whole number
};

PixelLanes Pixels(const Constants& k, const ChannelsOfCr& c, __m256i y, __m256i cb) {
    PixelLanes p;
    const __m256i red = _mm256_add_epi16(y, c.redSteps);
    p.red = _mm256_add_epi16(red, _mm256_cmpgt_epi16(c.redReachedFrom, y));  // one short: add -1

    const __m256i numerator = _mm256_sub_epi16(_mm256_add_epi16(c.greenQuarters, _mm256_mullo_epi16(y, k.ten)),
                                               _mm256_mullo_epi16(cb, k.hundredSixtyEight));
    const __m256i fifths = _mm256_srli_epi16(_mm256_mulhi_epu16(numerator, k.fiveHundredthMagic), 8);
    p.greenOnWhole = _mm256_cmpeq_epi16(numerator, _mm256_mullo_epi16(fifths, k.fiveHundred));
    p.green = _mm256_add_epi16(_mm256_add_epi16(y, c.greenWhole), fifths);

    const __m256i blueSteps = _mm256_mulhi_epi16(_mm256_add_epi16(_mm256_mullo_epi16(cb, k.twoHundredFifty), k.blueStart), k.blueMagic);
    p.blue = _mm256_add_epi16(y, blueSteps);
    return p;
}

// One step: pairs holds sixteen pairs Cb Y Cr Y; next holds, at every fourth
// byte, the Cb of the following pair. Returns the marks of the pixels whose
// green must be taken again by the exact double route.
unsigned ConvertStep(const Constants& k, const std::uint8_t* pairs, const std::uint8_t* next, PixelQuad* out) {
    // Word w of a lane vector holds pair w for w 0-3 and 12-15, pair w + 4
    // for 4-7 and pair w - 4 for 8-11: unpacking and packing work within
    // each 128-bit half.
    const __m256i a = _mm256_shuffle_epi8(Load(pairs), k.wordsByKind);
    const __m256i b = _mm256_shuffle_epi8(Load(pairs + 32), k.wordsByKind);
    const __m256i cbY = _mm256_unpacklo_epi64(a, b);
    const __m256i crY = _mm256_unpackhi_epi64(a, b);
    const __m256i cbNext = _mm256_packs_epi32(_mm256_and_si256(Load(next), k.lowByteOf32),
                                              _mm256_and_si256(Load(next + 32), k.lowByteOf32));
    const __m256i cb = _mm256_and_si256(cbY, k.lowByte);
    const __m256i y0 = _mm256_srli_epi16(cbY, 8);
    const __m256i cr = _mm256_and_si256(crY, k.lowByte);
    const __m256i y1 = _mm256_srli_epi16(crY, 8);

    const ChannelsOfCr c = FromCr(k, cr);
    const PixelLanes even = Pixels(k, c, y0, cb);
    const PixelLanes odd = Pixels(k, c, y1, cbNext);

    const __m256i blue = _mm256_packus_epi16(even.blue, odd.blue);  // even words 0-7, odd words 0-7 | 8-15
    const __m256i green = _mm256_packus_epi16(even.green, odd.green);
    const __m256i red = _mm256_packus_epi16(even.red, odd.red);
    const __m256i evenBlueGreen = _mm256_unpacklo_epi8(blue, green);
    const __m256i oddBlueGreen = _mm256_unpackhi_epi8(blue, green);
    const __m256i evenRed = _mm256_unpacklo_epi8(red, k.zero);
    const __m256i oddRed = _mm256_unpackhi_epi8(red, k.zero);
    const __m256i evenLow = _mm256_unpacklo_epi16(evenBlueGreen, evenRed);    // pairs 0-3 | 4-7
    const __m256i evenHigh = _mm256_unpackhi_epi16(evenBlueGreen, evenRed);   // pairs 8-11 | 12-15
    const __m256i oddLow = _mm256_unpacklo_epi16(oddBlueGreen, oddRed);
    const __m256i oddHigh = _mm256_unpackhi_epi16(oddBlueGreen, oddRed);
    const __m256i pixels0 = _mm256_unpacklo_epi32(evenLow, oddLow);     // pixels 0-3 | 8-11
    const __m256i pixels4 = _mm256_unpackhi_epi32(evenLow, oddLow);     // pixels 4-7 | 12-15
    const __m256i pixels16 = _mm256_unpacklo_epi32(evenHigh, oddHigh);  // pixels 16-19 | 24-27
    const __m256i pixels20 = _mm256_unpackhi_epi32(evenHigh, oddHigh);  // pixels 20-23 | 28-31
    // Each half stored on its own: a store takes its half without the
    // shuffle unit that the lanes' work already keeps busy.
    __m128i* to = reinterpret_cast<__m128i*>(out);
    StoreHalves(to, to + 2, pixels0);
    StoreHalves(to + 1, to + 3, pixels4);
    StoreHalves(to + 4, to + 6, pixels16);
    StoreHalves(to + 5, to + 7, pixels20);

    // Bits 0-7 and 16-23: even pixels of words 0-7 and 8-15; bits 8-15 and
    // 24-31: odd pixels of the same words (see PixelOfMarkBit).
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_packs_epi16(even.greenOnWhole, odd.greenOnWhole)));
}

}  // namespace

void ConvertAvx2(const std::uint8_t* samples, PixelQuad* image) {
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
