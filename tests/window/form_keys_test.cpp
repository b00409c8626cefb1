// Working through many frames from the keyboard, and zoom.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "window/expected_layout.h"
#include "window/form_fixture.h"
#include "window/screen_capture.h"

namespace zunar {
namespace {

using testing::Magenta;
using testing::PatternFrame;
using testing::ReadBytes;

// Builds keyboard messages by hand and hands them to the form's own translation step, so keys
// reach the form without a real message loop; WriteFrame puts a frame on disk without loading it,
// for keys that load it themselves.
class FormKeys : public testing::FormTest {
protected:
    // A key as the message loop meets it, for the control that has the focus.
    bool Key(HWND target, UINT key) {
        // The lParam of 1 is a repeat count of one.
        MSG message{target, WM_KEYDOWN, key, 1, 0, {}};
        // The result is true when the form took the key as one of its own.
        return form_.TranslateKeyboard(message);
    }
    // What an accelerator key sends once the loop has translated it.
    void Shortcut(ControlId command) { ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(command, 1), 0); }

    void WriteFrame(const std::wstring& number, const FrameData& frame) {
        testing::WriteBytes(InputFileName(number), std::vector<unsigned char>(frame.begin(), frame.end()));
    }
};

TEST_F(FormKeys, PageDownAndPageUpStepTheNumberAndLoad) {
    struct Case {
        const wchar_t* before;
        UINT key;
        const wchar_t* after;
    };
    // The step keeps the width of a padded number ("009" to "010"), widens it only past the last
    // digit ("999" to "1000"), and leaves an unpadded number unpadded ("7" to "8").
    const Case cases[] = {
        {L"001", VK_NEXT, L"002"}, {L"009", VK_NEXT, L"010"}, {L"099", VK_NEXT, L"100"},
        {L"999", VK_NEXT, L"1000"}, {L"7", VK_NEXT, L"8"}, {L"010", VK_PRIOR, L"009"},
    };
    LoadFrame(L"000", PatternFrame(0));  // with a frame on display every Page Down steps
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.before)));
        // The seed is the stepped name's second character; for a one-character name such as "8"
        // that is the terminating zero.
        const FrameData frame = PatternFrame(static_cast<unsigned>(c.after[1]));
        WriteFrame(c.after, frame);
        SetText(IdTextFileName, c.before);
        // The key goes to the picture, not the number box, so stepping does not depend on where
        // the focus is.
        EXPECT_TRUE(Key(Picture(), c.key));
        EXPECT_EQ(Text(IdTextFileName), c.after);
        EXPECT_EQ(Frame(), frame) << "the stepped frame is loaded";
    }
    EXPECT_TRUE(notices_.empty());
}

TEST_F(FormKeys, PageKeysLeaveATextThatIsNoNumberAlone) {
    const FrameData frame = PatternFrame(1);
    LoadFrame(L"000", frame);
    // Page Up from "000" would go below zero, and the other three texts hold something besides
    // digits; each must come back unchanged.
    for (const auto& [text, key] : {std::pair{L"000", VK_PRIOR}, {L"a7", VK_NEXT}, {L" 7", VK_NEXT}, {L"", VK_NEXT}}) {
        SetText(IdTextFileName, text);
        Key(Control(IdTextFileName), key);
        EXPECT_EQ(Text(IdTextFileName), text);
    }
    EXPECT_EQ(Frame(), frame);
    EXPECT_TRUE(notices_.empty()) << "nothing was loaded, so nothing failed";
}

TEST_F(FormKeys, EnterInTheNumberBoxLoads) {
    const FrameData frame = PatternFrame(2);
    WriteFrame(L"005", frame);
    SetText(IdTextFileName, L"005");
    ::SetFocus(Control(IdTextFileName));
    Key(Control(IdTextFileName), VK_RETURN);
    EXPECT_EQ(Frame(), frame);
}

TEST_F(FormKeys, CtrlSSavesOnlyWhenSaveIsEnabled) {
    FrameData withCircle = PatternFrame(3);
    withCircle[TrailerRadius] = 9;
    LoadFrame(L"001", withCircle);
    // A frame that already carries a circle leaves Save grey, so Ctrl+S must do nothing and write
    // no output file.
    ASSERT_FALSE(Enabled(IdCommandSave));
    Shortcut(IdKeySave);
    EXPECT_FALSE(std::filesystem::exists("zunar0001.bin"));
    // Pressing at (10, 10) and releasing at (14, 13) marks a circle of radius sqrt(16 + 9) = 5,
    // which turns Save on again.
    Press(10, 10);
    Release(14, 13);
    Shortcut(IdKeySave);
    const auto saved = ReadBytes("zunar0001.bin");
    ASSERT_EQ(saved.size(), FrameBytes);
    // The circle is stored in the last three bytes of the saved frame: centre x 10, centre y 10,
    // radius 5.
    EXPECT_EQ(std::vector<unsigned char>(saved.end() - 3, saved.end()), (std::vector<unsigned char>{10, 10, 5}));
}

TEST_F(FormKeys, EachButtonNamesItsKeysInATooltip) {
    // Load appears twice because its tip must name both keys that reach it.
    for (const auto& [button, key] : {std::pair{IdCommandLoad, L"Enter"}, {IdCommandLoad, L"Page Down"},
                                      {IdCommandSave, L"Ctrl+S"}, {IdCommandExit, L"Alt+F4"}}) {
        EXPECT_NE(ToolTipText(button).find(key), std::wstring::npos) << button;
    }
}

using FormZoom = FormKeys;

TEST_F(FormZoom, AtZoomThreeEverythingIsThreeTimesAsLarge) {
    const FrameData frame = PatternFrame(4);
    LoadFrame(L"001", frame);
    // Two steps from zoom 1 give zoom 3.
    Shortcut(IdKeyZoomIn);
    Shortcut(IdKeyZoomIn);
    ASSERT_EQ(form_.Zoom(), 3);
    for (const testing::ExpectedControl& entry : testing::ExpectedControls) {
        if (entry.kind == testing::Expected::Picture) continue;
        RECT r{};
        ::GetWindowRect(Control(entry.id), &r);
        ::MapWindowPoints(HWND_DESKTOP, form_.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
        // Left, top, width and height are compared together, so a failure shows all four at once.
        EXPECT_EQ((std::array{r.left, r.top, r.right - r.left, r.bottom - r.top}),
                  (std::array<LONG, 4>{3 * entry.left, 3 * entry.top, 3 * entry.width, 3 * entry.height}))
            << entry.id;
    }
    const testing::Capture screen = testing::CaptureClient(Picture());
    ASSERT_EQ(screen.width, 3 * FrameWidth);
    ASSERT_EQ(screen.height, 3 * FrameHeight);
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            const Samples s = SampleAt(frame, x, y);
            const Colour want = ConvertSamples(s.y, s.cb, s.cr);
            // d runs over the 3 x 3 block: d % 3 is the column inside it and d / 3 the row.
            for (int d = 0; d < 9; ++d) {
                ASSERT_EQ(screen.At(3 * x + d % 3, 3 * y + d / 3), want) << "frame pixel " << x << "," << y;
            }
        }
    }
    // A press at screen offset (3x + 1, 3y + 1) lands on frame pixel (x, y).
    Press(3 * 40 + 1, 3 * 30 + 1);
    // The release lands on frame pixel (52, 35); from centre (40, 30) that is sqrt(144 + 25) = 13.
    Release(3 * 52 + 1, 3 * 35 + 1);
    EXPECT_EQ(Frame()[TrailerCentreX], 40);
    EXPECT_EQ(Frame()[TrailerCentreY], 30);
    EXPECT_EQ(Frame()[TrailerRadius], 13);
    EXPECT_EQ(PictureImage().size(), PicturePixels + 1) << "the persistent image stays 96 x 72";

    Shortcut(IdKeyZoomReset);
    EXPECT_EQ(form_.Zoom(), 1);
    RECT client{};
    ::GetClientRect(form_.Hwnd(), &client);
    EXPECT_EQ(client.right, 309);
    EXPECT_GE(client.bottom, 134 + 22) << "the controls and the status area under them";
    // At zoom 1 and 96 DPI the status area ends 4 pixels above the client bottom, where 192 DPI
    // gives 8.
    EXPECT_EQ(client.bottom, StatusAreaBottom(4));
}

TEST_F(FormZoom, NeverGrowsPastTheWorkArea) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(form_.Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    // The window's own rectangle is sent as the suggested one, so only the DPI changes.
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        RECT r{};
        ::GetWindowRect(form_.Hwnd(), &r);
        ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
        // Five steps are more than enough to reach the limit the work area sets.
        for (int i = 0; i < 5; ++i) Shortcut(IdKeyZoomIn);
        ::GetWindowRect(form_.Hwnd(), &r);
        EXPECT_GE(r.left, work.left);
        EXPECT_GE(r.top, work.top);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
        // The largest zoom that fits is taken: one more step would not fit.
        const int width = (r.right - r.left) * (form_.Zoom() + 1) / form_.Zoom();
        EXPECT_TRUE(form_.Zoom() == FormMain::MaxZoom || width > work.right - work.left) << form_.Zoom();
        Shortcut(IdKeyZoomReset);
    }
}

TEST_F(FormZoom, CtrlWheelOverThePictureZooms) {
    RECT picture{};
    ::GetWindowRect(Picture(), &picture);
    // WM_MOUSEWHEEL carries screen coordinates, so this point is 20 pixels inside the picture's
    // top-left corner.
    const LPARAM over = MAKELPARAM(picture.left + 20, picture.top + 20);
    ::SendMessageW(form_.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), over);
    EXPECT_EQ(form_.Zoom(), 2);
    ::SendMessageW(form_.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), over);
    EXPECT_EQ(form_.Zoom(), 2) << "without Ctrl the wheel does not zoom";
    ::SendMessageW(form_.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), over);
    EXPECT_EQ(form_.Zoom(), 1);
    // Zoom 1 is the floor; stepping out from it leaves it there.
    Shortcut(IdKeyZoomOut);
    EXPECT_EQ(form_.Zoom(), 1);
}

// A precision touchpad sends small turns: they add up to a notch before the
// zoom moves, and a turn the other way starts the count again.
TEST_F(FormKeys, SmallWheelTurnsAddUpToANotch) {
    RECT picture{};
    ::GetWindowRect(Picture(), &picture);
    const LPARAM over = MAKELPARAM(picture.left + 20, picture.top + 20);
    // The delta goes through short to WORD so negative turns fit the message's high word.
    const auto turn = [&](int delta) {
        ::SendMessageW(form_.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(static_cast<short>(delta))),
                       over);
    };
    struct Step {
        int delta;
        int zoom;
    };
    // The totals run 40, 80, then 120 for a notch (zoom 2, count cleared); 30; then -30 restarts
    // the count, -90, and -150 passes a notch (zoom 1); 360 restarts it again and makes three
    // notches at once, zoom 4.
    const Step steps[] = {{40, 1}, {40, 1}, {40, 2}, {30, 2}, {-30, 2}, {-60, 2}, {-60, 1}, {360, 4}};
    for (const Step& step : steps) {
        turn(step.delta);
        EXPECT_EQ(form_.Zoom(), step.zoom) << "after a turn of " << step.delta;
    }
}

}  // namespace
}  // namespace zunar
