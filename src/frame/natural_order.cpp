/*
 * Orders texts by the values of their digit runs and by the code points of everything else.
 * NaturalLess falls back to plain code point order only when CompareNaturally returns 0.
 */
#include "frame/natural_order.h"

namespace zunar {
namespace {

// Only ASCII digits form runs; all other digits compare as code points.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::size_t RunEnd(const std::u32string& text, std::size_t start) {
    while (start < text.size() && IsDigit(text[start])) ++start;
    return start;
}

// Compares the values of two digit runs of any length, without converting
// them to a number that could overflow: <0, 0 or >0.
int CompareRuns(const std::u32string& a, std::size_t aStart, std::size_t aEnd, const std::u32string& b,
                std::size_t bStart, std::size_t bEnd) {
    while (aStart < aEnd && a[aStart] == U'0') ++aStart;
    while (bStart < bEnd && b[bStart] == U'0') ++bStart;
    const std::size_t aDigits = aEnd - aStart;
    const std::size_t bDigits = bEnd - bStart;
    // Leading zeros are gone by now, so more digits means a greater value: "007" against "10"
    // compares 1 digit with 2 and gives -1.
    if (aDigits != bDigits) return aDigits < bDigits ? -1 : 1;
    for (; aStart < aEnd; ++aStart, ++bStart) {
        if (a[aStart] != b[bStart]) return a[aStart] < b[bStart] ? -1 : 1;
    }
    return 0;
}

int CompareNaturally(const std::u32string& a, const std::u32string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::size_t aEnd = RunEnd(a, i);
            const std::size_t bEnd = RunEnd(b, j);
            const int runs = CompareRuns(a, i, aEnd, b, j, bEnd);
            if (runs != 0) return runs;
            i = aEnd;
            j = bEnd;
        } else {
            if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
            ++i;
            ++j;
        }
    }
    // A text that runs out first comes first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool NaturalLess(const std::u32string& a, const std::u32string& b) {
    const int natural = CompareNaturally(a, b);
    if (natural != 0) return natural < 0;
    // For example, "7" and "07" are equal by value, and "07" comes first because '0' is below '7'.
    return a < b;
}

}  // namespace zunar
