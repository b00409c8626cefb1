// The status bar: where it sits, and what it says after each step of marking.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::PatternFrame;
using testing::WriteBytes;

// Returns a copy of frame with x, y and radius written into its three trailer slots. The caller's
// frame is taken by value, so it is left as it was.
FrameData WithCircle(FrameData frame, std::uint8_t x, std::uint8_t y, std::uint8_t radius) {
    frame[TrailerCentreX] = x;
    frame[TrailerCentreY] = y;
    frame[TrailerRadius] = radius;
    return frame;
}

class FormStatus : public testing::FormTest {
protected:
    // The status area is looked up by its control id, like the other controls.
    HWND StatusBar() const { return Control(IdStatusBar); }

    std::wstring Status() const { return StatusBarText(); }

    // The facts the line must carry, not its exact words.
    void ExpectStatusSays(std::initializer_list<const wchar_t*> facts) const {
        // Each fact is looked for as a substring of the whole line, so wording and order around it
        // are free. A missing fact is reported on its own with the full line, and the remaining
        // facts are still checked.
        const std::wstring status = Status();
        for (const wchar_t* fact : facts) {
            EXPECT_NE(status.find(fact), std::wstring::npos) << "\"" << ::testing::PrintToString(status)
                                                             << "\" should say " << ::testing::PrintToString(fact);
        }
    }

    // GetWindowRect gives screen coordinates. Mapping its two corners into the form's client area
    // makes the rectangle comparable with the layout numbers the test scales.
    RECT StatusRect() const {
        RECT r{};
        ::GetWindowRect(StatusBar(), &r);
        ::MapWindowPoints(HWND_DESKTOP, form_.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // Writes the frame's bytes as the named file, which the form can then load or report on.
    void WriteFrame(const std::wstring& name, const FrameData& frame) {
        WriteBytes(name, std::vector<unsigned char>(frame.begin(), frame.end()));
    }
};

// The status area under the controls takes as many lines as its text needs
// at every DPI and zoom: the text, measured in the area's own font at its
// width, fits inside it, and the window grows by those lines.
TEST_F(FormStatus, TheStatusAreaHoldsItsWholeTextAtEveryScale) {
    // A buffer of 64 wide characters is enough for the class name checked below.
    wchar_t className[64] = {};
    ::GetClassNameW(StatusBar(), className, 64);
    EXPECT_STREQ(className, L"Static") << "its own window text is the whole status, for screen readers";
    WriteFrame(L"zunar012.bin", PatternFrame(2));
    // The input file zunar012.bin has no circle, while the four-digit name holds 52, 33, 11, which
    // the status is expected to report.
    WriteFrame(L"zunar0012.bin", WithCircle(PatternFrame(3), 52, 33, 11));
    SetText(IdTextFileName, L"012");
    Click(IdCommandLoad);
    SetText(IdTextFileName, L"013");  // the box names another frame: Save's file is said too
    const std::wstring status = Status();
    // These facts together make the status long enough to wrap at the widths below.
    ExpectStatusSays({L"zunar0012.bin holds (52, 33, 11)", L"Folder: "});
    // The tooltip must match the status line captured above, character for character.
    EXPECT_EQ(ToolTipText(IdStatusBar), status) << "the tooltip keeps the whole text";
    // Covers three DPIs with four zooms each, 12 layouts, all measured against the same status
    // text.
    for (const int dpi : {96, 144, 192}) {
        for (int zoom = 1; zoom <= 4; ++zoom) {
            // The window's current rectangle is passed as the suggested rectangle of
            // WM_DPICHANGED. The low and high words of wParam carry the new DPI for x and y.
            RECT r{};
            ::GetWindowRect(form_.Hwnd(), &r);
            ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
            ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomReset, 1), 0);
            for (int z = 1; z < zoom; ++z) ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomIn, 1), 0);
            if (form_.Zoom() != zoom) continue;  // the screen holds no larger window
            SCOPED_TRACE(std::to_string(dpi) + " DPI, zoom " + std::to_string(zoom));
            // Layout numbers are in 96-DPI units at zoom 1, scaled by MulDiv(n, dpi * zoom, 96).
            // At 144 DPI and zoom 2, scale is 288, so the margin is MulDiv(4, 288, 96) = 12.
            const int scale = dpi * zoom;
            const RECT area = StatusRect();
            const int margin = ::MulDiv(4, scale, 96);
            EXPECT_EQ(area.left, margin);
            // At 96 DPI and zoom 1 the area starts at 134 + 4 = 138.
            EXPECT_EQ(area.top, ::MulDiv(134, scale, 96) + margin);
            // At 96 DPI and zoom 1 the right edge is 309 - 4 = 305.
            EXPECT_EQ(area.right, ::MulDiv(309, scale, 96) - margin);
            // Only the width is fixed. DT_CALCRECT with DT_WORDBREAK does not draw; it grows the
            // bottom to the height of the wrapped text.
            RECT measured{0, 0, area.right - area.left, 0};
            const HDC dc = ::GetDC(StatusBar());
            // The control's own font, fetched with WM_GETFONT, is selected so the measurement
            // matches what the control draws. The old object is put back and the DC released
            // afterwards.
            const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(StatusBar(), WM_GETFONT, 0, 0)));
            ::DrawTextW(dc, status.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
            ::SelectObject(dc, old);
            ::ReleaseDC(StatusBar(), dc);
            EXPECT_LE(measured.bottom, area.bottom - area.top) << "every line of the text is inside the area";
            EXPECT_LE(measured.right, area.right - area.left);
            RECT client{};
            ::GetClientRect(form_.Hwnd(), &client);
            // No space is left under the status area beyond one margin.
            EXPECT_EQ(client.bottom, area.bottom + margin) << "the window ends with the area";
            EXPECT_GT(client.bottom, ::MulDiv(156, scale, 96)) << "this text takes more than one line";
            // The controls above keep their own places: the number box, for one.
            RECT box{};
            ::GetWindowRect(Control(IdTextFileName), &box);
            ::MapWindowPoints(HWND_DESKTOP, form_.Hwnd(), reinterpret_cast<POINT*>(&box), 2);
            // The number box stays at 96 layout units whatever the status wraps to. At 192 DPI and
            // zoom 1 that is 192.
            EXPECT_EQ(box.top, ::MulDiv(96, scale, 96));
        }
    }
}

TEST_F(FormStatus, NamesTheFolderAndThatNoFrameIsLoadedAtStart) {
    // At start the form reports the folder the test runs in.
    const std::wstring folder = std::filesystem::current_path().wstring();
    ExpectStatusSays({folder.c_str(), L"No frame"});
}

TEST_F(FormStatus, FollowsTheCircleFromLoadThroughMarkingToSave) {
    WriteFrame(L"zunar003.bin", WithCircle(PatternFrame(1), 30, 40, 12));
    SetText(IdTextFileName, L"003");
    Click(IdCommandLoad);
    // After a load the line names the input file, the circle its trailer holds, and the output
    // file name.
    ExpectStatusSays({L"zunar003.bin", L"30, 40, 12", L"zunar0003.bin"});

    Press(48, 36);
    // A press alone shows its point.
    ExpectStatusSays({L"48, 36"});
    const std::wstring whileMarking = Status();
    Move(55, 36);
    Move(60, 36);
    EXPECT_EQ(Status(), whileMarking) << "a drag leaves the status line alone";

    // Releasing 12 pixels right of the press at 48 gives radius 60 - 48 = 12, and the circle is
    // reported unsaved.
    Release(60, 36);
    ExpectStatusSays({L"48, 36", L"12", L"not saved"});
    const std::wstring marked = Status();
    // The move passes 0 as its last argument, which the fixture uses for an idle move.
    Move(10, 10, 0);
    EXPECT_EQ(Status(), marked) << "idle moves leave the status line alone";

    Click(IdCommandSave);
    ExpectStatusSays({L"Saved", L"zunar0003.bin", L"48, 36, 12"});
    // After a save, no trace of "not saved" may remain.
    EXPECT_EQ(Status().find(L"not saved"), std::wstring::npos);
}

TEST_F(FormStatus, TellsWhatAnExistingOutputFileHolds) {
    // Frame 005 has an output file with a circle in it; frame 006 has only its input file.
    WriteFrame(L"zunar005.bin", PatternFrame(2));
    WriteFrame(L"zunar0005.bin", WithCircle(PatternFrame(3), 5, 6, 7));
    WriteFrame(L"zunar006.bin", PatternFrame(4));
    SetText(IdTextFileName, L"005");
    Click(IdCommandLoad);
    ExpectStatusSays({L"zunar005.bin", L"zunar0005.bin", L"5, 6, 7"});
    SetText(IdTextFileName, L"006");
    Click(IdCommandLoad);
    // When no output file exists, the line says so by name.
    ExpectStatusSays({L"zunar006.bin", L"No zunar0006.bin"});
}

}  // namespace
}  // namespace zunar
