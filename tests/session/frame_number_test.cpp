/*
 * StepFrameNumber adds the step to a string of plain decimal digits, keeping its width with
 * leading zeros and widening only on a carry. It refuses empty text, blanks, signs, letters,
 * fullwidth digits and any step below zero.
 */
#include "session/frame_number.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

TEST(StepFrameNumber, KeepsTheWidthWithLeadingZeros) {
    struct Case {
        const wchar_t* text;
        int step;
        const wchar_t* stepped;  // nullptr: left alone
    };
    // The last case goes past 2^64, so the result cannot pass through a 64-bit integer; "1000" - 1
    // keeps four digits as "0999".
    const Case cases[] = {
        {L"001", +1, L"002"}, {L"009", +1, L"010"}, {L"099", +1, L"100"},   {L"999", +1, L"1000"},
        {L"7", +1, L"8"},     {L"010", -1, L"009"}, {L"1000", -1, L"0999"}, {L"001", -1, L"000"},
        {L"000", -1, nullptr}, {L"0", -1, nullptr}, {L"", +1, nullptr},     {L" 7", +1, nullptr},
        {L"7a", +1, nullptr},  {L"-3", +1, nullptr}, {L"１", +1, nullptr},
        {L"99999999999999999999", +1, L"100000000000000000000"},
    };
    for (const Case& c : cases) {
        const auto got = StepFrameNumber(c.text, c.step);
        if (c.stepped == nullptr) {
            EXPECT_FALSE(got.has_value()) << "\"" << ::testing::PrintToString(std::wstring(c.text)) << "\"";
        } else {
            EXPECT_EQ(got, std::optional<std::wstring>(c.stepped));
        }
    }
}

}  // namespace
}  // namespace zunar
