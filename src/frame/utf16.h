// Reading UTF-16 text (Windows' names, the registry's texts) as code points.
#pragma once

#include <cstddef>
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

}  // namespace zunar
