// Unicode text between its forms: UTF-16 (Windows' names, the registry's
// texts) read as code points, and code points written as UTF-8 (files and
// the console's output).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zunar {

// The code point at `i` of UTF-16 `units`, moving `i` past it: a high
// surrogate followed by a low one is one code point; any other unit, an
// unpaired surrogate too, stands for itself, so no unit is ever lost.
template <typename Unit>
char32_t NextCodePoint(std::basic_string_view<Unit> units, std::size_t& i) {
    const char32_t unit = static_cast<char16_t>(units[i++]);
    if (unit < 0xD800 || unit > 0xDBFF || i == units.size()) return unit;
    const char32_t next = static_cast<char16_t>(units[i]);
    if (next < 0xDC00 || next > 0xDFFF) return unit;
    ++i;
    return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
}

// `point` as UTF-8 at the end of `out`; a surrogate or a value past the
// last code point, which UTF-8 cannot carry, as the replacement character.
inline void AppendUtf8(std::string& out, char32_t point) {
    if ((point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) point = 0xFFFD;
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace zunar
