#include "frame/file_name_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace zunar {
namespace {

using testing::Name;

TEST(CheckNumberText, AcceptsWhatMakesAPlainFileName) {
    // Blanks and dots stay in the name: ".bin" always follows them.
    for (const char* text : {"001", "7", " 7 ", "7.", "7 .", ".7", "a b", "CON", "nul", "7-8_9", "~7", "[7]"}) {
        SCOPED_TRACE(text);
        const FileOutcome outcome = CheckNumberText(Name(text));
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
        const FileOutcome outcome = CheckNumberText(Name(c.text));
        EXPECT_TRUE(outcome.Failed());
        EXPECT_NE(outcome.message.find(Name(c.mentioned)), NameText::npos) << outcome.message;
    }
}

}  // namespace
}  // namespace zunar
