// Marking a whole series from suggestions in the window: Ctrl+Shift+Enter
// and its question, the count in the status while it runs a frame at a time,
// Escape, the summary and the first frame that needs the person, Ctrl+Z
// straight after, and Ctrl+Shift+Page Down / Up.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::HeldModifiers;
using testing::PatternFrame;

class FormSeriesMarking : public testing::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        session_.SetSeriesBar(0.8);
        // Sure of every frame but frame 3.
        suggester_.script = [](const FrameData& frame, const std::optional<TrailerCircle>&) {
            return frame == PatternFrame(3) ? std::nullopt : std::optional<TrailerCircle>(TrailerCircle{30, 30, 8});
        };
        for (int n = 1; n <= 4; ++n) WriteFrame(n);
    }
    void WriteFrame(int n) {
        const FrameData frame = PatternFrame(n);
        testing::WriteBytes("zunar00" + std::to_string(n) + ".bin", std::vector<unsigned char>(frame.begin(), frame.end()));
    }
    bool Key(UINT key, unsigned modifiers) {
        const HeldModifiers held(modifiers);
        MSG message{Picture(), WM_KEYDOWN, key, 1, 0, {}};
        return form_.TranslateKeyboard(message);
    }
    // What the message loop does between messages, one piece at a time.
    void RunBetweenMessages(int pieces) {
        for (int i = 0; i < pieces && form_.HasWorkBetweenMessages(); ++i) form_.DoWorkBetweenMessages();
    }
    std::wstring Status() const { return StatusBarText(); }
    bool Has(const std::wstring& part) const { return Status().find(part) != std::wstring::npos; }
};

TEST_F(FormSeriesMarking, CtrlShiftEnterAsksRunsAFrameAtATimeAndTakesThePersonToWhatIsLeft) {
    answer_ = true;
    ASSERT_TRUE(Key(VK_RETURN, testing::Ctrl | testing::Shift));
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_NE(questions_[0].find(L"4 of the 4 frames"), std::wstring::npos) << questions_[0];
    ASSERT_TRUE(form_.HasWorkBetweenMessages());
    RunBetweenMessages(1);
    EXPECT_TRUE(Has(L"Marking 1 of 4; Escape stops")) << Status();
    RunBetweenMessages(10);
    EXPECT_FALSE(form_.HasWorkBetweenMessages());
    EXPECT_TRUE(Has(L"Marked 3 frames from suggestions; 1 needs you: 003")) << Status();
    EXPECT_EQ(Text(IdTextFileName), L"003") << "the frame that needs the person is loaded";
    EXPECT_EQ(testing::ReadBytes("zunar0001.bin").size(), FrameBytes);
    EXPECT_FALSE(std::filesystem::exists("zunar0003.bin"));

    questions_.clear();
    ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyUndo, 1), 0);
    ASSERT_EQ(questions_.size(), 1u) << "Ctrl+Z straight after asks";
    EXPECT_TRUE(Has(L"Took the series back: 3 outputs removed")) << Status();
    EXPECT_FALSE(std::filesystem::exists("zunar0001.bin"));

    // Frames 1 and 4 get outputs of the person's own: the keys pass them over.
    for (const int n : {1, 4}) {
        const FrameData frame = PatternFrame(n);
        testing::WriteBytes("zunar000" + std::to_string(n) + ".bin", std::vector<unsigned char>(frame.begin(), frame.end()));
    }
    ASSERT_TRUE(Key(VK_PRIOR, testing::Ctrl | testing::Shift));
    EXPECT_EQ(Text(IdTextFileName), L"002");
    ASSERT_TRUE(Key(VK_NEXT, testing::Ctrl | testing::Shift));
    EXPECT_EQ(Text(IdTextFileName), L"003");
    ASSERT_TRUE(Key(VK_NEXT, testing::Ctrl | testing::Shift));
    EXPECT_EQ(Text(IdTextFileName), L"003");
    EXPECT_TRUE(Has(L"No frame after 003 is without an output")) << Status();
}

TEST_F(FormSeriesMarking, EscapeStopsTheRunAfterTheFrameInHandAndNoStartsNothing) {
    answer_ = false;
    ASSERT_TRUE(Key(VK_RETURN, testing::Ctrl | testing::Shift));
    EXPECT_FALSE(form_.HasWorkBetweenMessages()) << "No starts nothing";
    answer_ = true;
    ASSERT_TRUE(Key(VK_RETURN, testing::Ctrl | testing::Shift));
    RunBetweenMessages(1);
    ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_FALSE(form_.HasWorkBetweenMessages());
    EXPECT_TRUE(Has(L"stopped at 1 of 4")) << Status();
    EXPECT_TRUE(std::filesystem::exists("zunar0001.bin"));
    EXPECT_FALSE(std::filesystem::exists("zunar0002.bin"));
}

}  // namespace
}  // namespace zunar
