/*
 * Steps frame numbers written as decimal digits and lists the spellings a frame may have on disk.
 * StepFrameNumber keeps the width unless a carry adds a digit, StepCandidates adds the unpadded
 * form, and OtherWidths gives the same number at each padding width.
 */
#include "session/frame_number.h"

#include <algorithm>

namespace zunar {
namespace {

bool IsDigits(const std::wstring& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// Done on the digits themselves, so that a number of any length steps exactly.
std::wstring Increment(std::wstring digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != L'9') {
            ++*it;
            return digits;
        }
        *it = L'0';
    }
    // Only all nines reach here: 999 becomes 1000.
    return L'1' + digits;
}

std::optional<std::wstring> Decrement(std::wstring digits) {
    // Zero, at any width, has no predecessor. Otherwise borrowing keeps the width, so 100 becomes
    // 099.
    if (std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c == L'0'; })) return std::nullopt;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != L'0') {
            --*it;
            break;
        }
        *it = L'9';
    }
    return digits;
}

std::wstring WithoutLeadingZeros(const std::wstring& digits) {
    const std::size_t first = digits.find_first_not_of(L'0');
    // All zeros collapse to a single 0.
    return first == std::wstring::npos ? std::wstring(L"0") : digits.substr(first);
}

}  // namespace

std::optional<std::wstring> StepFrameNumber(const std::wstring& text, int step) {
    if (!IsDigits(text) || step == 0) return std::nullopt;
    return step > 0 ? Increment(text) : Decrement(text);
}

std::vector<std::wstring> StepCandidates(const std::wstring& text, int step) {
    const std::optional<std::wstring> stepped = StepFrameNumber(text, step);
    if (!stepped) return {};
    std::vector<std::wstring> candidates{*stepped};
    const std::wstring unpadded = WithoutLeadingZeros(*stepped);
    // With 009 stepped up, the candidates are 010 and 10.
    if (unpadded != *stepped) candidates.push_back(unpadded);
    return candidates;
}

std::vector<std::wstring> OtherWidths(const std::wstring& text) {
    if (!IsDigits(text)) return {};
    const std::wstring digits = WithoutLeadingZeros(text);
    constexpr std::size_t WidestLooked = 6;  // the widths series are numbered in
    std::vector<std::wstring> widths;
    // For 07 the widths run from 1 to 6, giving 7, 007, 0007, 00007 and 000007 while skipping 07
    // itself. A text wider than six is also tried one digit wider.
    for (std::size_t width = digits.size(); width <= std::max(WidestLooked, text.size() + 1); ++width) {
        std::wstring padded = std::wstring(width - digits.size(), L'0') + digits;
        if (padded != text) widths.push_back(std::move(padded));
    }
    return widths;
}

}  // namespace zunar
