#include "window/settings_store.h"

#include <windows.h>

#include <algorithm>

#include "display/gdi_objects.h"

namespace zunar {
namespace {

using RegistryKey = OwnedHandle<HKEY, &::RegCloseKey>;

const wchar_t* const SuggestionsName = L"Suggestions";
const wchar_t* const ZoomName = L"Zoom";
const wchar_t* const LastFolderName = L"LastFolder";

// More than the longest folder and its zero need: such a value is not read.
constexpr DWORD LargestValueBytes = (LongestFolder + 2) * sizeof(char16_t);

StoredKind KindOf(DWORD type) {
    switch (type) {
        case REG_DWORD:
            return StoredKind::Number;
        case REG_SZ:
            return StoredKind::Text;
        default:
            return StoredKind::Other;
    }
}

// The value's bytes exactly as stored: a text is not given a terminating zero
// it lacks, so that its checks see it as it is. Most values fit a small
// buffer and are read in one call (each is a round trip to the registry's
// server under Wine, and start-up reads three); a larger one is asked its size.
StoredValue ReadValue(HKEY key, const wchar_t* name) {
    constexpr DWORD FirstTry = 512;
    DWORD type = REG_NONE;
    DWORD size = FirstTry;
    std::vector<std::uint8_t> first(FirstTry);
    const LSTATUS read = ::RegQueryValueExW(key, name, nullptr, &type, first.data(), &size);
    if (read == ERROR_SUCCESS) {
        first.resize(size);
        return StoredValue{KindOf(type), std::move(first)};
    }
    if (read != ERROR_MORE_DATA) return {};
    if (size > LargestValueBytes) return StoredValue{StoredKind::Other, {}};
    StoredValue value{KindOf(type), std::vector<std::uint8_t>(size)};
    // A value changed between the two calls reads as unreadable.
    if (::RegQueryValueExW(key, name, nullptr, &type, value.bytes.data(), &size) != ERROR_SUCCESS ||
        KindOf(type) != value.kind || size != value.bytes.size()) {
        return StoredValue{StoredKind::Other, {}};
    }
    return value;
}

bool WriteValue(HKEY key, const wchar_t* name, DWORD type, const StoredValue& value) {
    return ::RegSetValueExW(key, name, 0, type, value.bytes.data(), static_cast<DWORD>(value.bytes.size())) ==
           ERROR_SUCCESS;
}

bool WriteFolder(HKEY key, const std::optional<std::wstring>& folder) {
    const StoredValue text = folder ? StoredFolder(*folder) : StoredValue{};
    if (text.kind == StoredKind::Text) return WriteValue(key, LastFolderName, REG_SZ, text);
    const LSTATUS removed = ::RegDeleteValueW(key, LastFolderName);
    return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
}

}  // namespace

Settings SettingsStore::Load() const {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, keyPath_.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return Settings{};
    }
    const RegistryKey key(opened);
    return Settings{SuggestionsOnFrom(ReadValue(key.Get(), SuggestionsName)), ZoomFrom(ReadValue(key.Get(), ZoomName)),
                    FolderFrom(ReadValue(key.Get(), LastFolderName))};
}

bool SettingsStore::Save(const Settings& settings) const {
    HKEY created = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, keyPath_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &created, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const RegistryKey key(created);
    const int zoom = std::clamp(settings.zoom, SmallestZoom, LargestZoom);
    const bool suggestions =
        WriteValue(key.Get(), SuggestionsName, REG_DWORD, StoredNumber(settings.suggestionsOn ? 1 : 0));
    const bool zoomed = WriteValue(key.Get(), ZoomName, REG_DWORD, StoredNumber(static_cast<std::uint32_t>(zoom)));
    const bool folder = WriteFolder(key.Get(), settings.lastFolder);
    return suggestions && zoomed && folder;
}

}  // namespace zunar
