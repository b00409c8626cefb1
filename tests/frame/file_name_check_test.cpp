#include "frame/file_name_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace zunar {
namespace {

TEST(CheckNumberText, AcceptsWhatMakesAPlainFileName) {
    // Blanks and dots stay in the name: ".bin" always follows them.
    for (const char* text : {"001", "7", " 7 ", "7.", "7 .", ".7", "a b", "CON", "nul", "7-8_9", "[7]"}) {
        SCOPED_TRACE(text);
        const FileOutcome outcome = CheckNumberText(AsciiName(text));
        EXPECT_EQ(outcome.kind, FileOutcome::Kind::Ok);
        EXPECT_TRUE(outcome.message.empty());
    }
#ifdef _WIN32
    EXPECT_FALSE(CheckNumberText(L"七番").Failed());
#endif
}

TEST(CheckNumberText, RefusesTextsWindowsWouldMisreadSayingWhy) {
    struct Case {
        std::string text;
        const char* mentioned;  // what the message must point at
    };
    const Case cases[] = {
        {"", "empty"},
        {"7:x", "':'"},
        {"7/x", "'/'"},
        {"7\\x", "'\\'"},
        {"<7", "'<'"},
        {"7>", "'>'"},
        {"\"7\"", "'\"'"},
        {"7|8", "'|'"},
        {"7?", "'?'"},
        {"7*", "'*'"},
        {"7\tx", "control character (code 9)"},
        {"7\nx", "control character (code 10)"},
        {std::string("7\0x", 3), "control character (code 0)"},
        {"\x1f", "control character (code 31)"},
        {"7\x7f", "control character (code 127)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentioned);
        const FileOutcome outcome = CheckNumberText(AsciiName(c.text));
        EXPECT_TRUE(outcome.Failed());
        EXPECT_NE(outcome.message.find(AsciiName(c.mentioned)), NameText::npos) << outcome.message;
    }
}

// Windows gives long names a short (8.3) one like ZUNAR0~1.BIN, and opens a
// file by either. A '~' before a digit could make the name the program means
// the short name of another frame's file, so such texts are refused; a '~'
// anywhere else cannot form the "~<digits>" tail of a short name.
TEST(CheckNumberText, RefusesATildeBeforeADigitSayingWhy) {
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        {"~1", true},       // zunar0~1.bin: the short name of zunar0001.bin, say
        {"a~1", true},      // zunara~1.bin as an input name
        {"~12345", true},   // short names count up to ~999999
        {"7~2x", true},
        {"001~9", true},
        {"~", false},
        {"1~", false},
        {"~a", false},
        {"~~", false},
        {"~ 1", false},
        {"~-1", false},
        {"7~", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FileOutcome outcome = CheckNumberText(AsciiName(c.text));
        EXPECT_EQ(outcome.Failed(), c.refused);
        if (c.refused) {
            EXPECT_NE(outcome.message.find(AsciiName(std::string("\"") + c.text + "\"")), NameText::npos);
            EXPECT_NE(outcome.message.find(AsciiName("short name")), NameText::npos) << outcome.message;
        }
    }
#ifdef _WIN32
    // Digits of other scripts never stand in a short name's tail.
    EXPECT_FALSE(CheckNumberText(L"~\xff11").Failed());
#endif
}

}  // namespace
}  // namespace zunar
