/*
 * Checks the questions asked before a save replaces an existing output file.
 * SaveReplacesACircleWithNone is true only when the saved circle has radius 0 and the file holds
 * one with a nonzero radius. ReplaceCircleQuestion names the file and both circles. SaveQuestion
 * asks when the file holds another picture, is not a frame's length, or would lose its circle.
 */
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
    // Only the radii decide: the centres differ in every case, and with no file there is nothing
    // to lose.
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
    // Circles appear in the question as (x, y, radius).
    for (const wchar_t* fact : {L"zunar0003.bin", L"(30, 40, 12)", L"(48, 36, 0)"}) {
        EXPECT_NE(question.find(fact), std::wstring::npos) << ::testing::PrintToString(std::wstring(fact));
    }
}

// Only the picture decides whether the file is this frame's own output; the
// circle decides only whether a circle would be lost.
TEST(SaveGuard, AnotherPictureOrAFileOfAnotherLengthIsNeverReplacedUnasked) {
    FrameData saving{};
    saving[7] = 70;
    // A radius of 5 means the frame being saved holds a circle.
    saving[TrailerRadius] = 5;
    FrameData sameOtherCircle = saving;
    sameOtherCircle[TrailerCentreX] = 40;
    sameOtherCircle[TrailerRadius] = 12;
    FrameData otherPicture = saving;
    // Changing only the last sample byte shows that the picture comparison reaches the end of the
    // samples.
    otherPicture[SampleBytes - 1] = 1;
    struct Case {
        const char* name;
        std::optional<ExistingOutput> existing;
        const wchar_t* asked;  // a phrase of the question; null when none is asked
    };
    const Case cases[] = {
        {"no file", std::nullopt, nullptr},
        {"the same picture, another circle", ExistingOutput{true, sameOtherCircle}, nullptr},
        {"another picture", ExistingOutput{true, otherPicture}, L"already holds a different picture"},
        {"the same bytes, another length", ExistingOutput{false, saving}, L"not a frame file"},
    };
    for (const Case& c : cases) {
        const std::optional<std::wstring> question = SaveQuestion(L"zunar001.bin", saving, c.existing);
        ASSERT_EQ(question.has_value(), c.asked != nullptr) << c.name;
        if (!question) continue;
        EXPECT_NE(question->find(c.asked), std::wstring::npos) << c.name << ": " << ::testing::PrintToString(*question);
        // The frame number text comes from the file name, here 001.
        EXPECT_NE(question->find(L"frame 001's own input"), std::wstring::npos) << c.name;
    }
    FrameData none = saving;
    none[TrailerRadius] = 0;
    // The same picture with radius 0 over a file that holds a circle must still ask.
    const std::optional<std::wstring> lost = SaveQuestion(L"zunar0001.bin", none, ExistingOutput{true, sameOtherCircle});
    ASSERT_TRUE(lost);
    // The held circle reads (40, 0, 12): its x and radius come from sameOtherCircle, and its y
    // byte stays zero.
    EXPECT_NE(lost->find(L"(40, 0, 12)"), std::wstring::npos) << "a circle replaced by none still asks";
}

}  // namespace
}  // namespace zunar
