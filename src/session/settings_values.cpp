/*
 * Converts remembered settings to and from a store's raw values: a number as four bytes, least
 * significant first, and a folder as UTF-16 text, least significant byte first, ending in one zero
 * unit. A reader takes a value only when its kind and shape match exactly, and otherwise gives the
 * Settings default or no folder. A writer makes the shape its reader takes, so a value written
 * here reads back unchanged.
 */
#include "session/settings_values.h"

#include "frame/utf16.h"

namespace zunar {
namespace {

std::optional<std::uint32_t> NumberFrom(const StoredValue& value) {
    if (value.kind != StoredKind::Number || value.bytes.size() != 4) return std::nullopt;
    std::uint32_t number = 0;
    // Walks the bytes from last to first, so bytes {0x02, 0x01, 0x00, 0x00} give 0x0102.
    for (std::size_t i = 4; i-- > 0;) number = number << 8 | value.bytes[i];
    return number;
}

// UTF-16 units of a text, the terminating zero unit not among them; nothing
// when the bytes are not whole units, lack that zero, or hold another.
std::optional<std::u16string> UnitsFrom(const StoredValue& value) {
    const std::vector<std::uint8_t>& bytes = value.bytes;
    if (value.kind != StoredKind::Text || bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    // The size check above leaves at least one unit, so back() always has one to look at.
    if (units.back() != 0) return std::nullopt;
    units.pop_back();
    if (units.find(char16_t{0}) != std::u16string::npos) return std::nullopt;
    return units;
}

// On Windows a wchar_t is a UTF-16 unit; where it is wider (the native build
// of these functions) a pair of surrogates is one character.
std::wstring WideFrom(const std::u16string& units) {
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
        return std::wstring(units.begin(), units.end());
    } else {
        std::wstring wide;
        wide.reserve(units.size());
        const std::u16string_view view = units;
        // The loop has no step of its own: NextCodePoint moves i past the unit or pair it read.
        for (std::size_t i = 0; i < view.size();) wide.push_back(static_cast<wchar_t>(NextCodePoint(view, i)));
        return wide;
    }
}

std::u16string UnitsOf(const std::wstring& wide) {
    std::u16string units;
    units.reserve(wide.size());
    for (const wchar_t c : wide) {
        const auto character = static_cast<char32_t>(c);
        // Only a wider wchar_t can hold more than 0xFFFF; such a character becomes a surrogate
        // pair, so 0x1F600 gives 0xD83D then 0xDE00.
        if (character > 0xFFFF) {
            units.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(character));
        }
    }
    return units;
}

}  // namespace

bool SuggestionsOnFrom(const StoredValue& value) {
    const std::optional<std::uint32_t> number = NumberFrom(value);
    if (number && *number == 0) return false;
    return Settings{}.suggestionsOn;  // 1, and the default for anything else, which is on
}

int ZoomFrom(const StoredValue& value) {
    const std::optional<std::uint32_t> number = NumberFrom(value);
    // The range is checked before the cast, so a stored 4000000000 gives the default zoom rather
    // than a negative int, while a stored 3 stays 3.
    if (!number || *number < SmallestZoom || *number > LargestZoom) return Settings{}.zoom;
    return static_cast<int>(*number);
}

std::optional<std::wstring> FolderFrom(const StoredValue& value) {
    const std::optional<std::u16string> units = UnitsFrom(value);
    if (!units || units->empty() || units->size() > LongestFolder) return std::nullopt;
    return WideFrom(*units);
}

StoredValue StoredNumber(std::uint32_t number) {
    StoredValue value{StoredKind::Number, {}};
    // Lowest byte first, the order NumberFrom reads: 5 becomes {5, 0, 0, 0}.
    for (int i = 0; i < 4; ++i) value.bytes.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    return value;
}

StoredValue StoredFolder(const std::wstring& folder) {
    std::u16string units = UnitsOf(folder);
    // The length is counted in UTF-16 units after conversion, as FolderFrom counts it, so a folder
    // that passes here passes there too; a failing one gives a default StoredValue, Missing and
    // with no bytes.
    if (units.empty() || units.size() > LongestFolder || units.find(char16_t{0}) != std::u16string::npos) return {};
    // The terminating zero unit that UnitsFrom requires and strips.
    units.push_back(0);
    StoredValue value{StoredKind::Text, {}};
    for (const char16_t unit : units) {
        value.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return value;
}

}  // namespace zunar
