/*
 * Drives the main form through its fixture and checks what a person would see: the layout against
 * the table at 96 DPI, the tab order, the state at start-up, loading frames into the picture,
 * saving with its refusals and its question, and Exit or close ending the message loop. Each test
 * works through `FormTest` helpers that press, release and click in the window, load frames, and
 * collect what the form reports in `notices_` and `questions_`. The small helpers here turn window
 * rectangles into parent coordinates and compare the picture with a fresh conversion of the frame.
 * Whether a frame has been loaded changes how Save names its file, so several tests load before
 * they save.
 */
#include "window/form_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "window/expected_layout.h"
#include "frame/save_faults.h"
#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::FormTest;
using testing::Magenta;
using testing::PatternFrame;
using testing::ReadBytes;
using testing::WriteBytes;

// `GetWindowRect` gives screen coordinates; passing the RECT to `MapWindowPoints` as two POINTs
// converts both corners into the parent's client coordinates, which is how the layout table gives
// its positions.
RECT RectInParent(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE ClientSize(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    // A client rectangle always starts at 0,0, so its right and bottom are the width and the
    // height.
    return SIZE{r.right, r.bottom};
}

// The image the frame converts to, for comparing with the picture.
PixelImage Converted(const FrameData& frame) {
    // Runs `ConvertFrame` on the frame into a zero-initialised image, giving the expected pixels
    // to compare with the picture.
    PixelImage image{};
    ConvertFrame(frame, image);
    return image;
}

// Compares only red, green and blue of the first `PicturePixels` entries, so any extra entry at
// the end of the picture is not checked. `ASSERT` stops at the first mismatch and reports its
// index.
void ExpectPictureShows(const std::vector<PixelQuad>& picture, const PixelImage& image) {
    for (std::size_t i = 0; i < PicturePixels; ++i) {
        ASSERT_EQ(picture[i].red, image[i].red) << "entry " << i;
        ASSERT_EQ(picture[i].green, image[i].green) << "entry " << i;
        ASSERT_EQ(picture[i].blue, image[i].blue) << "entry " << i;
    }
}

using FormLayout = FormTest;

TEST_F(FormLayout, MatchesTheLayoutTableAt96Dpi) {
    wchar_t caption[64] = {};
    ::GetWindowTextW(form_.Hwnd(), caption, 64);
    // Reads at most 64 characters of the caption into the buffer, which is enough for the expected
    // title.
    EXPECT_STREQ(caption, L"Zunar H8 Suite  ADD");
    const SIZE client = ClientSize(form_.Hwnd());
    EXPECT_EQ(client.cx, 309);
    EXPECT_GE(client.cy, 134 + 22) << "the controls' 134 pixels and a status line of 22 at least under them";
    // At 96 DPI the start-up status text takes four lines, so the client height ends where
    // `StatusAreaBottom(4)` puts it.
    EXPECT_EQ(client.cy, StatusAreaBottom(4)) << "and as many status lines as its text needs";
    const LONG style = ::GetWindowLongW(form_.Hwnd(), GWL_STYLE);
    // With neither a sizing border nor a maximise box, the person cannot resize the window.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0) << "the window has a fixed size";

    // For each row of the table the control is checked for its position in parent coordinates, its
    // size, its caption and its enabled state; Save is the only control that starts disabled.
    for (const testing::ExpectedControl& entry : testing::ExpectedControls) {
        SCOPED_TRACE(entry.id);
        const HWND control = Control(entry.id);
        ASSERT_NE(control, nullptr);
        const RECT r = RectInParent(control);
        EXPECT_EQ(r.left, entry.left);
        EXPECT_EQ(r.top, entry.top);
        EXPECT_EQ(r.right - r.left, entry.width);
        EXPECT_EQ(r.bottom - r.top, entry.height);
        EXPECT_EQ(Text(entry.id), entry.caption);
        EXPECT_EQ(Enabled(entry.id), entry.id != IdCommandSave);
        if (entry.kind == testing::Expected::Text) {
            EXPECT_EQ(::GetWindowLongW(control, GWL_STYLE) & ES_READONLY, 0) << "text boxes stay editable";
        }
    }
    // The picture's client area is 96 by 72, so pixel coordinates in these tests run from 0,0 to
    // 95,71.
    const SIZE picture = ClientSize(Picture());
    EXPECT_EQ(picture.cx, 96);
    EXPECT_EQ(picture.cy, 72);
}

TEST_F(FormLayout, TabMovesThroughTheControlsInOrderStartingAtThePicture) {
    // Focus starts on the picture. `GetNextDlgTabItem` with FALSE steps forward, and the expected
    // order wraps from Exit back to the picture.
    EXPECT_EQ(::GetFocus(), Picture());
    // Save is disabled at first, so Tab passes over it.
    const ControlId order[] = {IdPictureZunar, IdTextY,  IdTextU,       IdTextV,       IdCommandLoad, IdTextFileName,
                               IdTextR,        IdTextCircleY, IdTextCircleX, IdCommandExit, IdPictureZunar};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_EQ(::GetNextDlgTabItem(form_.Hwnd(), Control(order[i]), FALSE), Control(order[i + 1])) << i;
    }
    ::EnableWindow(Control(IdCommandSave), TRUE);
    // Once Save is enabled it takes its place between V and Load.
    EXPECT_EQ(::GetNextDlgTabItem(form_.Hwnd(), Control(IdTextV), FALSE), Control(IdCommandSave));
    EXPECT_EQ(::GetNextDlgTabItem(form_.Hwnd(), Control(IdCommandSave), FALSE), Control(IdCommandLoad));
}

using FormStartUp = FormTest;

TEST_F(FormStartUp, ClearsTheFrameConvertsItAndWaitsForALoad) {
    // The form clears the frame to zeros before anything is loaded.
    for (std::uint8_t byte : Frame()) ASSERT_EQ(byte, 0);
    for (std::size_t i = 0; i < PicturePixels; ++i) {
        const PixelQuad& p = session_.Image()[i];
        // The session's converted image is dark green everywhere, while the picture control itself
        // is still blank.
        ASSERT_EQ((Colour{p.red, p.green, p.blue}), (Colour{0, 139, 0})) << "dark green, entry " << i;
    }
    EXPECT_FALSE(Enabled(IdCommandSave));
    EXPECT_FALSE(Marking());
    // The picture keeps its plain background until something is shown.
    const auto image = PictureImage();
    // Two opposite corners match and neither is dark green, so the control shows its plain
    // background and not the session image.
    EXPECT_NE(ColourAt(image, 0, 0), (Colour{0, 139, 0}));
    EXPECT_EQ(ColourAt(image, 0, 0), ColourAt(image, 95, 71));
}

TEST_F(FormStartUp, PressBeforeAnyLoadShowsDarkGreen) {
    // A press before any load makes the picture show the dark green image and starts marking.
    Press(40, 30);
    const auto image = PictureImage();
    EXPECT_EQ(ColourAt(image, 0, 0), (Colour{0, 139, 0}));
    EXPECT_EQ(ColourAt(image, 95, 71), (Colour{0, 139, 0}));
    EXPECT_TRUE(Marking());
}

using FormLoad = FormTest;

TEST_F(FormLoad, ShowsTheExactColoursBottomRowFirst) {
    const FrameData frame = PatternFrame(2);
    LoadFrame(L"001", frame);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(Frame(), frame);
    const auto picture = PictureImage();
    // The picture holds one entry more than it has pixels; `ExpectPictureShows` compares only the
    // first `PicturePixels` of them.
    EXPECT_EQ(picture.size(), PicturePixels + 1);
    ExpectPictureShows(picture, Converted(frame));
    // Entry 0 is the bottom-left pixel and entry 6911 the top-right one.
    const Samples bottomLeft = SampleAt(frame, 0, 71);
    // Rows are reversed: frame row 71 becomes the first picture row. With 96 times 72 = 6912
    // pixels, entry 6911 is the last one, which holds the frame's top row at x 95.
    const Samples topRight = SampleAt(frame, 95, 0);
    EXPECT_EQ((Colour{picture[0].red, picture[0].green, picture[0].blue}),
              ConvertSamples(bottomLeft.y, bottomLeft.cb, bottomLeft.cr));
    EXPECT_EQ((Colour{picture[6911].red, picture[6911].green, picture[6911].blue}),
              ConvertSamples(topRight.y, topRight.cb, topRight.cr));
    EXPECT_TRUE(Enabled(IdCommandLoad));
}

TEST_F(FormLoad, EnablesSaveOnlyForAFrameWithoutACircle) {
    struct Case {
        std::uint8_t radius;
        bool saveEnabled;
    };
    // The radii run 0, 40, 0, so the final case shows that Save is enabled again after a circle
    // frame, and not merely left as it was.
    for (const Case c : {Case{0, true}, Case{40, false}, Case{0, true}}) {
        SCOPED_TRACE(c.radius);
        FrameData frame = PatternFrame(c.radius);
        // The trailer radius byte decides whether the frame carries a circle.
        frame[TrailerRadius] = c.radius;
        LoadFrame(L"7", frame);
        EXPECT_EQ(Enabled(IdCommandSave), c.saveEnabled);
    }
}

TEST_F(FormLoad, LeavesTheTextBoxesAndTheMarkingStateAlone) {
    // A press at 10,10 and a release at 20,10 draw a circle of radius 10, which the boxes show as
    // " 10" with a leading space.
    Press(10, 10);
    Release(20, 10);
    const std::wstring radiusText = Text(IdTextR);
    FrameData withCircle = PatternFrame(1);
    withCircle[TrailerCentreX] = 30;
    withCircle[TrailerCentreY] = 20;
    withCircle[TrailerRadius] = 40;
    // The loaded frame records its own circle at 30,20 with radius 40, but the boxes and
    // `Radius()` keep the circle the person drew.
    LoadFrame(L"003", withCircle);
    EXPECT_EQ(Text(IdTextR), radiusText);
    EXPECT_EQ(Text(IdTextCircleX), L" 10");
    EXPECT_EQ(Radius(), 10);
    // The recorded circle is not drawn.
    const auto picture = PictureImage();
    ExpectPictureShows(picture, Converted(withCircle));
}

TEST_F(FormLoad, LoadingAgainWipesTheDrawnCircle) {
    const FrameData frame = PatternFrame(3);
    LoadFrame(L"001", frame);
    // The release at 52,35 is 12 and 5 pixels from the press, giving radius 13. Pixel 27,30 is 40
    // − 13, the circle's left edge, so it must be magenta.
    Press(40, 30);
    Release(52, 35);
    ASSERT_EQ(ColourAt(PictureImage(), 27, 30), Magenta);
    // Load reads the number still in the box ("001") again, and the picture goes back to the plain
    // conversion.
    Click(IdCommandLoad);
    ExpectPictureShows(PictureImage(), Converted(frame));
    EXPECT_TRUE(Enabled(IdCommandSave));
}

TEST_F(FormLoad, AFileThatCannotBeReadChangesNothing) {
    const FrameData frame = PatternFrame(4);
    LoadFrame(L"001", frame);
    // A folder named like a frame file makes number 9 resolve to something that cannot be read as
    // a file.
    std::filesystem::create_directory("zunar9.bin");
    // A missing file and a folder are named; a name no file can have is
    // refused by the character that is the trouble.
    for (const auto& [number, named] : {std::pair{L"404", L"zunar404.bin"}, {L"9", L"zunar9.bin"}, {L"a|b", L"'|'"}}) {
        SCOPED_TRACE(number);
        notices_.clear();
        SetText(IdTextFileName, number);
        Click(IdCommandLoad);
        ASSERT_EQ(notices_.size(), 1u);
        EXPECT_EQ(notices_[0].kind, FormMain::Notice::Error);
        EXPECT_NE(notices_[0].text.find(named), std::wstring::npos) << "names the file or the character";
        // After every failed load the old frame, its picture and both buttons stay as they were.
        EXPECT_EQ(Frame(), frame);
        ExpectPictureShows(PictureImage(), Converted(frame));
        EXPECT_TRUE(Enabled(IdCommandSave));
        EXPECT_TRUE(Enabled(IdCommandLoad));
    }
    EXPECT_FALSE(std::filesystem::exists("zunar404.bin")) << "a failed load creates no file";
}

TEST_F(FormLoad, AFileOfTheWrongLengthIsShownThenWarnedAbout) {
    // The file is 100 bytes long and each byte is 200. The frame takes those bytes at its start,
    // and the rest of it stays zero.
    WriteBytes("zunar5.bin", std::vector<unsigned char>(100, 200));
    SetText(IdTextFileName, L"5");
    Click(IdCommandLoad);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].kind, FormMain::Notice::Warning);
    EXPECT_NE(notices_[0].text.find(L"zunar5.bin"), std::wstring::npos);
    // The warning names the file and the length it found.
    EXPECT_NE(notices_[0].text.find(L"100"), std::wstring::npos);
    FrameData expected{};
    std::fill_n(expected.begin(), 100, 200);
    EXPECT_EQ(Frame(), expected);
    ExpectPictureShows(PictureImage(), Converted(expected));
    // A short frame is still loaded, so it can be saved.
    EXPECT_TRUE(Enabled(IdCommandSave));
}

using FormSave = FormTest;

TEST_F(FormSave, WritesTheFrameUnderTheOutputNameAndStaysEnabled) {
    const FrameData frame = PatternFrame(5);
    LoadFrame(L"001", frame);
    Click(IdCommandSave);
    EXPECT_TRUE(notices_.empty());
    // An output name puts a 0 in front of the number: the input "001" is saved as zunar0001.bin.
    EXPECT_EQ(ReadBytes("zunar0001.bin"), std::vector<unsigned char>(frame.begin(), frame.end()));
    EXPECT_TRUE(Enabled(IdCommandSave));
    // The text as it is at the moment of the save names the file.
    SetText(IdTextFileName, L"01");
    // With "01" in the box this test expects the frame to be written to zunar001.bin.
    Click(IdCommandSave);
    EXPECT_EQ(ReadBytes("zunar001.bin"), std::vector<unsigned char>(frame.begin(), frame.end()));
}

// A read-only output is refused at once, with the system's reason: no
// retries on the user's click, and the old bytes stay.
TEST_F(FormSave, AFailedSaveTellsTheUserAndKeepsTheOldFile) {
    LoadFrame(L"001", PatternFrame(6));
    // The old output holds 0x42 bytes and differs from the loaded frame, so Save asks before
    // replacing it; the answer set by the fixture lets the save go on.
    const std::vector<unsigned char> old(13827, 0x42);
    WriteBytes("zunar0001.bin", old);
    ::SetFileAttributesW(L"zunar0001.bin", FILE_ATTRIBUTE_READONLY);
    // The attribute is cleared straight after the click, before any `ASSERT` can end the test
    // early, so it never outlives the save.
    Click(IdCommandSave);
    ::SetFileAttributesW(L"zunar0001.bin", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(questions_.size(), 1u) << "it holds another picture, so Save asked first";
    EXPECT_EQ(LastSaveSteps().replaceAttempts, 1) << "one attempt, no retries";
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].kind, FormMain::Notice::Error);
    EXPECT_NE(notices_[0].text.find(L"zunar0001.bin"), std::wstring::npos);
    EXPECT_NE(notices_[0].text.find(L"read-only"), std::wstring::npos) << notices_[0].text;
    EXPECT_EQ(ReadBytes("zunar0001.bin"), old);
    EXPECT_TRUE(Enabled(IdCommandSave));
}

// A ':' would make an empty "zunar01" and a data stream on NTFS; nothing of
// the kind, nor any other file, is made or read for such a number. Save
// names its file after the box only before any load.
TEST_F(FormSave, ANumberWindowsWouldMisreadIsRefusedBeforeAnyFileIsTouched) {
    struct Case {
        const wchar_t* text;
        const wchar_t* mentioned;
    };
    const Case cases[] = {{L"1:x", L"':'"}, {L"1/x", L"'/'"}, {L"1\\x", L"'\\'"}, {L"", L"empty"}};
    // A circle drawn before any load gives Save a picture to write, so the click reaches the name
    // check.
    Press(40, 30);
    Release(52, 35);
    for (const Case c : cases) {
        SCOPED_TRACE(c.text);
        SetText(IdTextFileName, c.text);
        notices_.clear();
        Click(IdCommandSave);
        // Each of these refused saves gives exactly one notice, which names the bad character or
        // says the box is empty.
        ASSERT_EQ(notices_.size(), 1u) << "a save before any load";
        EXPECT_NE(notices_[0].text.find(c.mentioned), std::wstring::npos) << notices_[0].text;
    }
    const FrameData frame = PatternFrame(7);
    LoadFrame(L"001", frame);
    for (const Case c : cases) {
        SCOPED_TRACE(c.text);
        SetText(IdTextFileName, c.text);
        notices_.clear();
        // After a load the same texts are refused by Load too, and the frame and both buttons stay
        // as they were.
        Click(IdCommandLoad);
        ASSERT_EQ(notices_.size(), 1u);
        EXPECT_EQ(notices_[0].kind, FormMain::Notice::Error);
        EXPECT_NE(notices_[0].text.find(c.mentioned), std::wstring::npos) << notices_[0].text;
        EXPECT_EQ(Frame(), frame);
        EXPECT_TRUE(Enabled(IdCommandSave));
        EXPECT_TRUE(Enabled(IdCommandLoad));
    }
    // The only file in the folder is the input written by `LoadFrame`; no refused number made or
    // left a file.
    EXPECT_EQ(folder_.Files(), (std::vector<std::filesystem::path>{"zunar001.bin"}));
}

// Delivers this thread's messages until WM_QUIT comes (true) or
// `limitMilliseconds` pass without it (false), so a missing quit message
// fails the test instead of hanging it.
bool DeliverMessagesUntilQuit(DWORD limitMilliseconds) {
    // The deadline is fixed once, so messages that keep arriving cannot push the limit back.
    const ULONGLONG deadline = ::GetTickCount64() + limitMilliseconds;
    for (;;) {
        MSG message{};
        // The queue is drained before the clock is checked, so a quit message that is already
        // posted is found even when the limit has run out.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return true;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        const ULONGLONG now = ::GetTickCount64();
        // `MsgWaitForMultipleObjects` with no handles sleeps until any input arrives or the
        // remaining time passes, then the loop drains the queue again.
        if (now >= deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

// Exit and closing end the message loop at once, asking nothing.
TEST(FormExit, ExitAndCloseEndTheProgramWithoutAsking) {
    // Each pass builds its own session and form, so one pass runs with the Exit button and the
    // other with the title bar's close.
    testing::TempFolder folder;
    for (const bool byExitButton : {true, false}) {
        SCOPED_TRACE(byExitButton ? "Exit button" : "title bar close");
        // Windows of earlier tests that were destroyed may have left a quit message behind.
        MSG stale{};
        // Only WM_QUIT is removed here, so a quit message left by an earlier window is not
        // mistaken for this form's.
        while (::PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        DiskFrameStore store;
        FrameSession session(store);
        // The settings key ends with the process id and "-exit", so this form's settings stay
        // apart from those of other test runs.
        const SettingsStore settings(L"Software\\Zunar\\H8 Suite Tests\\" + std::to_wstring(::GetCurrentProcessId()) +
                                     L"-exit");
        FormMain form(::GetModuleHandleW(nullptr), session, settings);
        ASSERT_TRUE(form.Create());
        bool asked = false;
        // Every notice sets `asked`, so the test fails if closing reports or asks anything at all.
        form.SetNoticeSink([&](FormMain::Notice, const std::wstring&) { asked = true; });
        form.Show(SW_SHOW);
        ::SendMessageW(form.Control(IdTextFileName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1"));
        ::SendMessageW(form.Picture().Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        ::SendMessageW(form.Picture().Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(30, 10));  // an unsaved circle
        // BM_CLICK is sent and runs at once, while SC_CLOSE is posted and only arrives when the
        // loop below delivers it.
        if (byExitButton) {
            ::SendMessageW(form.Control(IdCommandExit), BM_CLICK, 0, 0);
        } else {
            ::PostMessageW(form.Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        // The loop can wait up to 30 seconds for the quit message.
        EXPECT_TRUE(DeliverMessagesUntilQuit(30000)) << "the program's message loop would end";
        // A null handle shows that the window was destroyed and not just hidden.
        EXPECT_EQ(form.Hwnd(), nullptr);
        EXPECT_FALSE(asked);
        // The circle drawn before closing was never saved, and closing writes nothing.
        EXPECT_TRUE(folder.Files().empty()) << "nothing is saved";
    }
}

}  // namespace
}  // namespace zunar
