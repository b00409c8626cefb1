// The settings in the registry of the user, under a key of the test's own:
// what is saved loads back, and values that something else left there in a
// shape the window never writes load as their defaults.
#include "window/settings_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/gdi_objects.h"

namespace zunar {
namespace {

using namespace std::string_literals;

// Each run works under its own key, named by the process id, and store_ reads and writes only that
// key, so runs in parallel do not meet.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Runs after each test, so every test starts with no key; RegDeleteTreeW removes the process
    // key with all its values.
    void TearDown() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        // Gone too once no other test run keeps a key under it.
        ::RegDeleteKeyW(HKEY_CURRENT_USER, TestsKey);
    }

    // A value written as it is, of any type, bytes and all.
    void Put(const wchar_t* name, DWORD type, const std::vector<BYTE>& bytes) {
        HKEY created = nullptr;
        // Creates the key if it is absent; only the right to set values is asked for.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created,
                                    nullptr),
                  ERROR_SUCCESS);
        const OwnedHandle<HKEY, &::RegCloseKey> key(created);
        // A value with no bytes goes in as a null pointer and a size of zero, so "no bytes" rows
        // in the tests are real values of length zero.
        ASSERT_EQ(::RegSetValueExW(key.Get(), name, 0, type, bytes.empty() ? nullptr : bytes.data(),
                                   static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS)
            << "writing " << name;
    }
    // RRF_RT_ANY accepts any type, and the null type, data and size pointers ask only whether the
    // value exists.
    bool HasValue(const wchar_t* name) const {
        return ::RegGetValueW(HKEY_CURRENT_USER, path_.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
               ERROR_SUCCESS;
    }

    static constexpr const wchar_t* TestsKey = L"Software\\Zunar\\H8 Suite Tests";
    // For example "Software\Zunar\H8 Suite Tests\1234" for process 1234.
    const std::wstring path_ = std::wstring(TestsKey) + L"\\" + std::to_wstring(::GetCurrentProcessId());
    // Declared after path_, so path_ is built first and store_ gets the finished path.
    SettingsStore store_{path_};
};

// The raw bytes of the UTF-16 units, embedded zeros included: L"0\0"s has two units and gives four
// bytes.
std::vector<BYTE> Units(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return std::vector<BYTE>(bytes, bytes + text.size() * sizeof(wchar_t));
}
// Little-endian, as a REG_DWORD holds it: Dword(2) is {2, 0, 0, 0} and Dword(0xFFFFFFFF) is four
// bytes of 255.
std::vector<BYTE> Dword(DWORD n) {
    return {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8), static_cast<BYTE>(n >> 16), static_cast<BYTE>(n >> 24)};
}

TEST_F(SettingsStoreTest, NothingStoredLoadsTheDefaults) {
    const Settings loaded = store_.Load();
    EXPECT_TRUE(loaded.suggestionsOn);
    EXPECT_EQ(loaded.zoom, 1);
    // The defaults are suggestions on, zoom 1 and no folder.
    EXPECT_EQ(loaded.lastFolder, std::nullopt);
}

TEST_F(SettingsStoreTest, WhatIsSavedLoadsBack) {
    // A non-ASCII letter and a surrogate pair check that every UTF-16 unit survives the round
    // trip.
    const std::wstring folder = L"C:\\Bilder\\K\u00e4fer \xD83D\xDC1E";
    ASSERT_TRUE(store_.Save(Settings{false, 3, folder}));
    Settings loaded = store_.Load();
    EXPECT_FALSE(loaded.suggestionsOn);
    EXPECT_EQ(loaded.zoom, 3);
    EXPECT_EQ(loaded.lastFolder, folder);

    // The second save has no folder, so the LastFolder value left by the first save must be
    // removed.
    ASSERT_TRUE(store_.Save(Settings{true, 4, std::nullopt}));
    loaded = store_.Load();
    EXPECT_TRUE(loaded.suggestionsOn);
    EXPECT_EQ(loaded.zoom, 4);
    EXPECT_EQ(loaded.lastFolder, std::nullopt);
    EXPECT_FALSE(HasValue(L"LastFolder")) << "no folder is no value, not an empty one";
    // As the window writes them, for anyone reading the registry.
    DWORD zoom = 0;
    DWORD size = sizeof zoom;
    DWORD type = REG_NONE;
    // Reads the stored value directly from the registry, bypassing store_, so the check covers
    // both the type and the number as they are stored.
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, path_.c_str(), L"Zoom", RRF_RT_ANY, &type, &zoom, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(zoom, 4u);
}

// Zoom is kept to 1 to 4: 9 is saved as 4 and -2 as 1.
TEST_F(SettingsStoreTest, AZoomOutOfRangeIsSavedAsTheNearestOne) {
    ASSERT_TRUE(store_.Save(Settings{true, 9, std::nullopt}));
    EXPECT_EQ(store_.Load().zoom, 4);
    ASSERT_TRUE(store_.Save(Settings{true, -2, std::nullopt}));
    EXPECT_EQ(store_.Load().zoom, 1);
}

// Each row spoils one value of a saved set; that value alone loads as its
// default, the other two as saved.
TEST_F(SettingsStoreTest, AGarbledValueLoadsAsItsDefaultAndLeavesTheOthers) {
    struct Case {
        const char* name;
        const wchar_t* value;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // One unit longer than LongestFolder allows.
    const std::wstring tooLong(LongestFolder + 1, L'a');
    const Case cases[] = {
        {"suggestions as text", L"Suggestions", REG_SZ, Units(L"0\0"s)},
        {"suggestions 2", L"Suggestions", REG_DWORD, Dword(2)},
        {"suggestions as binary zeros", L"Suggestions", REG_BINARY, Dword(0)},
        {"suggestions as a 64-bit zero", L"Suggestions", REG_QWORD, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"suggestions of two bytes", L"Suggestions", REG_DWORD, {0, 0}},
        {"zoom 0", L"Zoom", REG_DWORD, Dword(0)},
        {"zoom 5", L"Zoom", REG_DWORD, Dword(5)},
        {"zoom 0xFFFFFFFF", L"Zoom", REG_DWORD, Dword(0xFFFFFFFF)},
        {"zoom big-endian", L"Zoom", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 3}},
        {"zoom as text", L"Zoom", REG_SZ, Units(L"3\0"s)},
        {"zoom of one byte", L"Zoom", REG_BINARY, {3}},
        {"zoom with no bytes", L"Zoom", REG_DWORD, {}},
        {"folder as a number", L"LastFolder", REG_DWORD, Dword(0x3A43)},
        {"folder to expand", L"LastFolder", REG_EXPAND_SZ, Units(L"C:\\F\0"s)},
        {"folder as a list", L"LastFolder", REG_MULTI_SZ, Units(L"C:\\F\0\0"s)},
        {"folder with no terminating zero", L"LastFolder", REG_SZ, Units(L"C:\\F"s)},
        {"folder of an odd number of bytes", L"LastFolder", REG_SZ, {'C', 0, ':', 0, 0, 0, 0}},
        {"folder empty", L"LastFolder", REG_SZ, Units(L"\0"s)},
        {"folder with no bytes", L"LastFolder", REG_SZ, {}},
        {"folder with a zero inside", L"LastFolder", REG_SZ, Units(L"C:\\F\0G\0"s)},
        {"folder too long", L"LastFolder", REG_SZ, Units(tooLong + L'\0')},
    };
    // Each saved value differs from its default (suggestions off, zoom 3, a folder), so a value
    // that falls back to its default is told apart from one that loaded.
    const Settings saved{false, 3, L"C:\\Frames"};
    for (const Case& c : cases) {
        // Names the row in any failure inside the loop.
        SCOPED_TRACE(c.name);
        // Saving again each time restores the value the previous row spoiled.
        ASSERT_TRUE(store_.Save(saved));
        Put(c.value, c.type, c.bytes);
        const Settings loaded = store_.Load();
        const std::wstring spoiled = c.value;
        // Only the spoiled value may fall back to its default; the other two must load as saved.
        EXPECT_EQ(loaded.suggestionsOn, spoiled == L"Suggestions" ? true : saved.suggestionsOn);
        EXPECT_EQ(loaded.zoom, spoiled == L"Zoom" ? 1 : saved.zoom);
        EXPECT_EQ(loaded.lastFolder, spoiled == L"LastFolder" ? std::nullopt : saved.lastFolder);
    }
}

}  // namespace
}  // namespace zunar
