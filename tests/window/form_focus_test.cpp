// The keyboard focus is never lost: a command that disables the control that
// has the focus passes it on first, as Tab would.
#include <gtest/gtest.h>

#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::PatternFrame;

class FormFocus : public testing::FormTest {
protected:
    bool Key(UINT key) {
        MSG message{::GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
        return form_.TranslateKeyboard(message);
    }
    void WriteFrame(const std::wstring& number, const FrameData& frame) {
        testing::WriteBytes(InputFileName(number), std::vector<unsigned char>(frame.begin(), frame.end()));
    }
    static FrameData CircledFrame(unsigned seed) {
        FrameData frame = PatternFrame(seed);
        frame[TrailerCentreX] = 20;
        frame[TrailerCentreY] = 20;
        frame[TrailerRadius] = 9;
        return frame;
    }
};

TEST_F(FormFocus, LoadKeepsTheFocusThroughItsOwnDisableAndTabGoesOnToTheNumberBox) {
    WriteFrame(L"001", PatternFrame(1));
    ::SetFocus(Control(IdCommandLoad));
    Click(IdCommandLoad);
    EXPECT_EQ(::GetFocus(), Control(IdCommandLoad)) << "after a click";
    Key(VK_SPACE);
    ::SendMessageW(::GetFocus(), WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(Frame(), PatternFrame(1));
    EXPECT_EQ(::GetFocus(), Control(IdCommandLoad)) << "after the space bar";
    Key(VK_NEXT);  // frame 002 is missing: the end of the series, nothing changes
    EXPECT_EQ(::GetFocus(), Control(IdCommandLoad)) << "after a step onto a missing frame";
    EXPECT_TRUE(notices_.empty()) << "the status bar says it, no box";
    Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), Control(IdTextFileName));
}

TEST_F(FormFocus, AnEnterInTheNumberBoxLeavesTheFocusThere) {
    WriteFrame(L"001", PatternFrame(1));
    ::SetFocus(Control(IdTextFileName));
    Key(VK_RETURN);
    EXPECT_EQ(Frame(), PatternFrame(1));
    EXPECT_EQ(::GetFocus(), Control(IdTextFileName));
}

// Save turns grey when a frame that carries a circle is loaded; with the
// focus on it, the focus goes to the next enabled control in the tab order at
// that moment. Load is grey itself while it reads, so that is the number box.
TEST_F(FormFocus, SaveThatTurnsGreyWhileFocusedPassesTheFocusToTheNextEnabledControl) {
    WriteFrame(L"001", PatternFrame(1));
    WriteFrame(L"002", CircledFrame(2));
    LoadFrame(L"001", PatternFrame(1));
    ASSERT_TRUE(Enabled(IdCommandSave));
    ::SetFocus(Control(IdCommandSave));
    Key(VK_NEXT);
    EXPECT_EQ(Frame(), CircledFrame(2));
    EXPECT_FALSE(Enabled(IdCommandSave));
    EXPECT_EQ(::GetFocus(), Control(IdTextFileName));
    Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), Control(IdTextR));
    // TextCircleY, TextCircleX, Exit, the picture, TextY, TextU, TextV, then Load.
    for (int i = 0; i < 8; ++i) Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), Control(IdCommandLoad)) << "Tab passes over the grey Save";
}

TEST_F(FormFocus, APressOnThePictureTakesTheFocusBeforeSaveTurnsGrey) {
    LoadFrame(L"001", PatternFrame(1));
    ::SetFocus(Control(IdCommandSave));
    Press(10, 10);
    EXPECT_EQ(::GetFocus(), Picture());
    EXPECT_FALSE(Enabled(IdCommandSave));
    Release(12, 10);
}

}  // namespace
}  // namespace zunar
