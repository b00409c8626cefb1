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
    return L'1' + digits;
}

std::optional<std::wstring> Decrement(std::wstring digits) {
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

}  // namespace

std::optional<std::wstring> StepFrameNumber(const std::wstring& text, int step) {
    if (!IsDigits(text) || step == 0) return std::nullopt;
    return step > 0 ? Increment(text) : Decrement(text);
}

}  // namespace zunar
