#include "session/save_guard.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(SaveGuard, AsksOnlyWhenNoCircleWouldReplaceACircle) {
    struct Case {
        const char* name;
        TrailerCircle saving;
        std::optional<TrailerCircle> held;
        bool asks;
    };
    const Case cases[] = {
        {"none over a circle", {48, 36, 0}, TrailerCircle{30, 40, 12}, true},
        {"none over none", {48, 36, 0}, TrailerCircle{30, 40, 0}, false},
        {"none where there is no file", {0, 0, 0}, std::nullopt, false},
        {"a circle over a circle", {48, 36, 1}, TrailerCircle{30, 40, 12}, false},
        {"a circle over none", {48, 36, 9}, TrailerCircle{0, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveReplacesACircleWithNone(c.saving, c.held), c.asks) << c.name;
}

TEST(SaveGuard, TheQuestionNamesTheFileAndBothCircles) {
    const std::wstring question = ReplaceCircleQuestion(L"zunar0003.bin", {30, 40, 12}, {48, 36, 0});
    for (const wchar_t* fact : {L"zunar0003.bin", L"(30, 40, 12)", L"(48, 36, 0)"}) {
        EXPECT_NE(question.find(fact), std::wstring::npos) << ::testing::PrintToString(std::wstring(fact));
    }
}

}  // namespace
}  // namespace zunar
