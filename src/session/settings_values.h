// What the window remembers between runs, and how each remembered value is
// read back: a value that is missing, of the wrong kind, out of range or
// malformed gives the default, without a word, as a first run would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zunar {

struct Settings {
    bool suggestionsOn = true;
    int zoom = 1;  // on top of the DPI's factor
    std::optional<std::wstring> lastFolder;

    bool operator==(const Settings&) const = default;
};

inline constexpr int SmallestZoom = 1;
inline constexpr int LargestZoom = 4;
// The longest folder kept, in UTF-16 units: the longest path Windows takes.
inline constexpr std::size_t LongestFolder = 32767;

// A value as the store holds it: its kind and its bytes, exactly as read.
enum class StoredKind { Missing, Number, Text, Other };
struct StoredValue {
    StoredKind kind = StoredKind::Missing;
    std::vector<std::uint8_t> bytes;
};

// A number is four bytes, least significant first.
bool SuggestionsOnFrom(const StoredValue& value);
int ZoomFrom(const StoredValue& value);
// A text is UTF-16 units, least significant byte first, ending in one zero
// unit and holding no other; an empty text is no folder.
std::optional<std::wstring> FolderFrom(const StoredValue& value);

StoredValue StoredNumber(std::uint32_t number);
// The folder as a text; nothing (Missing) when it could not be read back as
// the same folder, because it is empty, too long or holds a zero.
StoredValue StoredFolder(const std::wstring& folder);

}  // namespace zunar
