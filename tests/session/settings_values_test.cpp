// Remembered settings read back: every value the store can hold that is not
// one the window wrote gives that setting's default.
#include "session/settings_values.h"

#include <gtest/gtest.h>

#include <string>

namespace zunar {
namespace {

using namespace std::string_literals;  // u"...\0"s keeps the zero

// The four bytes are stored least significant first. For example, 0x101 is stored as {1, 1, 0, 0}.
StoredValue Number(std::uint32_t n) {
    return StoredValue{StoredKind::Number, {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                            static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)}};
}
// UTF-16 units, least significant byte first, exactly as given (no zero added).
StoredValue Text(const std::u16string& units) {
    // Each UTF-16 unit gives its low byte, then its high byte. No terminating zero is added, so
    // the tests choose whether one is there.
    StoredValue value{StoredKind::Text, {}};
    for (const char16_t u : units) {
        value.bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        value.bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return value;
}

TEST(SettingsValues, WellFormedValuesReadAsWritten) {
    // Number 0 turns suggestions off and 1 turns them on.
    EXPECT_FALSE(SuggestionsOnFrom(Number(0)));
    EXPECT_TRUE(SuggestionsOnFrom(Number(1)));
    // Zooms 1 to 4 read back as stored.
    for (const std::uint32_t zoom : {1u, 2u, 3u, 4u}) EXPECT_EQ(ZoomFrom(Number(zoom)), static_cast<int>(zoom));
    // The folder is read up to its single terminating zero.
    EXPECT_EQ(FolderFrom(Text(u"C:\\Frames\0"s)), std::wstring(L"C:\\Frames"));
}

TEST(SettingsValues, AnythingElseGivesTheDefault) {
    struct Case {
        const char* name;
        StoredValue value;
    };
    // Each of these falls back to the defaults: suggestions on and zoom 1. A number counts only
    // with kind Number and exactly four bytes, so three, eight or no bytes all fail.
    const Case cases[] = {
        {"missing", StoredValue{}},
        {"another kind", StoredValue{StoredKind::Other, {0, 0, 0, 0}}},
        {"a number of three bytes", StoredValue{StoredKind::Number, {2, 0, 0}}},
        {"a number of eight bytes", StoredValue{StoredKind::Number, {2, 0, 0, 0, 0, 0, 0, 0}}},
        {"a number with no bytes", StoredValue{StoredKind::Number, {}}},
        {"a text", Text(u"2\0"s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SuggestionsOnFrom(c.value));
        EXPECT_EQ(ZoomFrom(c.value), 1);
    }
    // Numbers out of range.
    for (const std::uint32_t n : {2u, 5u, 256u, 0x01000000u, 0xFFFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(SuggestionsOnFrom(Number(n)));
    }
    // Zoom is held to 1 through 4. 0x101 has a low byte of 1 and still gives the default, so the
    // whole number is compared.
    for (const std::uint32_t n : {0u, 5u, 0x101u, 0x02000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ZoomFrom(Number(n)), 1);
    }
}

TEST(SettingsValues, AMalformedFolderIsNoFolder) {
    struct Case {
        const char* name;
        StoredValue value;
    };
    // "C:\F" plus its zero is 5 units, or 10 bytes. The extra byte makes 11, an odd count that
    // cannot be UTF-16.
    StoredValue odd = Text(u"C:\\F\0"s);
    odd.bytes.push_back(0);
    // A folder needs kind Text, an even number of bytes, and exactly one zero unit at its end. It
    // must also hold at least one other unit, and at most LongestFolder of them.
    const Case cases[] = {
        {"missing", StoredValue{}},
        {"a number", Number(0x3A43)},
        {"another kind", StoredValue{StoredKind::Other, Text(u"C:\\F\0"s).bytes}},
        {"no terminating zero", Text(u"C:\\F")},
        {"an odd number of bytes", odd},
        {"one byte", StoredValue{StoredKind::Text, {0}}},
        {"no bytes", StoredValue{StoredKind::Text, {}}},
        {"empty", Text(std::u16string(1, u'\0'))},
        {"a zero inside", Text(u"C:\\F\0G\0"s)},
        {"too long", Text(std::u16string(LongestFolder + 1, u'a') + u'\0')},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderFrom(c.value), std::nullopt) << c.name;
    // LongestFolder units is still accepted, so the limit counts units before the terminating
    // zero.
    EXPECT_EQ(FolderFrom(Text(std::u16string(LongestFolder, u'a') + u'\0')), std::wstring(LongestFolder, L'a'))
        << "the longest folder kept";
}

TEST(SettingsValues, WrittenValuesReadBackTheSame) {
    for (const std::uint32_t n : {0u, 1u, 4u, 0x12345678u}) {
        // StoredNumber writes the same least-significant-first bytes that Number builds here.
        const StoredValue stored = StoredNumber(n);
        EXPECT_EQ(stored.kind, StoredKind::Number);
        EXPECT_EQ(stored.bytes, Number(n).bytes) << "least significant byte first";
    }
    // A character beyond the first 65,536 takes a surrogate pair in the store
    // (and in a wide string on Windows).
    const std::wstring folder = L"C:\\Bilder\\K\u00e4fer \U0001F41E";
    const StoredValue stored = StoredFolder(folder);
    // StoredFolder adds the terminating zero unit. The character beyond the first 65,536 becomes
    // two units.
    EXPECT_EQ(stored.bytes, Text(u"C:\\Bilder\\K\u00e4fer \U0001F41E\0"s).bytes);
    EXPECT_EQ(FolderFrom(stored), folder);
    // A folder that cannot be read back is stored as Missing: an empty one, one with a zero
    // inside, or one longer than LongestFolder.
    EXPECT_EQ(StoredFolder(L"").kind, StoredKind::Missing);
    // The s suffix keeps the zero inside the literal; without it the string would end at "C:\a".
    EXPECT_EQ(StoredFolder(L"C:\\a\0b"s).kind, StoredKind::Missing);
    EXPECT_EQ(StoredFolder(std::wstring(LongestFolder + 1, L'a')).kind, StoredKind::Missing);
}

}  // namespace
}  // namespace zunar
