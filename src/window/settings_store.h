// The window's settings kept per user in the registry, under
// HKEY_CURRENT_USER: whether suggestions show, the zoom, and the last folder
// opened. Whatever is missing or unreadable there comes back as the default.
#pragma once

#include <string>
#include <utility>

#include "session/settings_values.h"

namespace zunar {

inline constexpr const wchar_t* ProductSettingsKey = L"Software\\Zunar\\H8 Suite";

class SettingsStore {
public:
    // `keyPath` is under HKEY_CURRENT_USER; tests give one of their own.
    explicit SettingsStore(std::wstring keyPath = ProductSettingsKey) : keyPath_(std::move(keyPath)) {}

    Settings Load() const;
    // Writes all three values (a zoom outside 1 to 4 as the nearest one; no
    // folder as no value). False when the system refused any of them.
    bool Save(const Settings& settings) const;

private:
    std::wstring keyPath_;
};

}  // namespace zunar
