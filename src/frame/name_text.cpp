/*
 * Turns a name's characters into code points, and those into UTF-8. On POSIX systems the bytes are
 * decoded here one sequence at a time, and any byte that starts no well-formed sequence keeps a
 * value of its own. On Windows the UTF-16 units go through NextCodePoint.
 */
#include "frame/name_text.h"

#include "frame/utf16.h"

namespace zunar {
namespace {

#ifdef _WIN32
std::u32string Decode(std::wstring_view units) {
    std::u32string points;
    for (std::size_t i = 0; i < units.size();) points += NextCodePoint(units, i);
    return points;
}
#else
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes one well-formed UTF-8 sequence at `i`, or returns false.
bool DecodeSequence(const std::string& bytes, std::size_t& i, char32_t& point) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // Lead bytes C0 and C1 and those above F4 fall to the else branch, as does any continuation
    // byte found in lead position.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of the name fails rather than reading past it.
    if (i + static_cast<std::size_t>(length) > bytes.size()) return false;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) return false;
        // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // smallest rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (value < smallest || value > 0x10FFFF || IsSurrogate(value)) return false;
    point = value;
    i += static_cast<std::size_t>(length);
    return true;
}

std::u32string Decode(const std::string& bytes) {
    std::u32string points;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        char32_t point = 0;
        if (lead < 0x80) {
            points += lead;
            ++i;
        } else if (DecodeSequence(bytes, i, point)) {
            points += point;
        } else {
            points += 0xDC00 + lead;  // a stray byte keeps its value, as an unpaired low surrogate
            ++i;
        }
    }
    return points;
}
#endif

}  // namespace

std::u32string CodePoints(const NameText& name) { return Decode(name); }

std::string Utf8(const NameText& name) {
    std::string out;
    out.reserve(name.size());
    for (const char32_t c : CodePoints(name)) AppendUtf8(out, c);
    return out;
}

#ifdef _WIN32
// The session's wide text is the system's own name text here.
std::string Utf8Of(const std::wstring& text) { return Utf8(text); }
#else
// Each wide unit is taken as one code point, with no pairing of surrogates.
std::string Utf8Of(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (const wchar_t unit : text) AppendUtf8(out, static_cast<char32_t>(unit));
    return out;
}
#endif

}  // namespace zunar
