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

FrameData WithCircle(FrameData frame, std::uint8_t x, std::uint8_t y, std::uint8_t radius) {
    frame[TrailerCentreX] = x;
    frame[TrailerCentreY] = y;
    frame[TrailerRadius] = radius;
    return frame;
}

class FormStatus : public testing::FormTest {
protected:
    HWND StatusBar() const { return Control(IdStatusBar); }

    std::wstring Status() const {
        wchar_t text[1024] = {};
        ::SendMessageW(StatusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }

    // The facts the line must carry, not its exact words.
    void ExpectStatusSays(std::initializer_list<const wchar_t*> facts) const {
        const std::wstring status = Status();
        for (const wchar_t* fact : facts) {
            EXPECT_NE(status.find(fact), std::wstring::npos) << "\"" << ::testing::PrintToString(status)
                                                             << "\" should say " << ::testing::PrintToString(fact);
        }
    }

    RECT StatusRect() const {
        RECT r{};
        ::GetWindowRect(StatusBar(), &r);
        ::MapWindowPoints(HWND_DESKTOP, form_.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    void WriteFrame(const std::wstring& name, const FrameData& frame) {
        WriteBytes(name, std::vector<unsigned char>(frame.begin(), frame.end()));
    }
};

TEST_F(FormStatus, IsTheStandardStatusBarInAStripOfItsOwnUnderTheControls) {
    wchar_t className[64] = {};
    ::GetClassNameW(StatusBar(), className, 64);
    EXPECT_STREQ(className, L"msctls_statusbar32");
    struct Case {
        const char* how;
        int dpi, zoom;
        RECT bar;  // in the window's client area
        SIZE client;
    };
    const Case cases[] = {
        {"96 DPI", 96, 1, {0, 134, 309, 156}, {309, 156}},
        {"96 DPI, zoom 2", 96, 2, {0, 268, 618, 312}, {618, 312}},
        {"144 DPI (463.5 rounds up)", 144, 1, {0, 201, 464, 234}, {464, 234}},
        {"192 DPI", 192, 1, {0, 268, 618, 312}, {618, 312}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        RECT r{};
        ::GetWindowRect(form_.Hwnd(), &r);
        ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&r));
        ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomReset, 1), 0);
        if (c.zoom == 2) ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomIn, 1), 0);
        const RECT bar = StatusRect();
        EXPECT_EQ(bar.left, c.bar.left);
        EXPECT_EQ(bar.top, c.bar.top);
        EXPECT_EQ(bar.right, c.bar.right);
        EXPECT_EQ(bar.bottom, c.bar.bottom);
        RECT client{};
        ::GetClientRect(form_.Hwnd(), &client);
        EXPECT_EQ(client.right, c.client.cx);
        EXPECT_EQ(client.bottom, c.client.cy);
        // The controls above keep their own places: the number box, for one.
        RECT box{};
        ::GetWindowRect(Control(IdTextFileName), &box);
        ::MapWindowPoints(HWND_DESKTOP, form_.Hwnd(), reinterpret_cast<POINT*>(&box), 2);
        EXPECT_EQ(box.top, ::MulDiv(96, c.dpi * c.zoom, 96));
    }
}

TEST_F(FormStatus, NamesTheFolderAndThatNoFrameIsLoadedAtStart) {
    const std::wstring folder = std::filesystem::current_path().wstring();
    ExpectStatusSays({folder.c_str(), L"No frame"});
}

TEST_F(FormStatus, FollowsTheCircleFromLoadThroughMarkingToSave) {
    WriteFrame(L"zunar003.bin", WithCircle(PatternFrame(1), 30, 40, 12));
    SetText(IdTextFileName, L"003");
    Click(IdCommandLoad);
    ExpectStatusSays({L"zunar003.bin", L"30, 40, 12", L"zunar0003.bin"});

    Press(48, 36);
    ExpectStatusSays({L"48, 36"});
    const std::wstring whileMarking = Status();
    Move(55, 36);
    Move(60, 36);
    EXPECT_EQ(Status(), whileMarking) << "a drag leaves the status line alone";

    Release(60, 36);
    ExpectStatusSays({L"48, 36", L"12", L"not saved"});
    const std::wstring marked = Status();
    Move(10, 10, 0);
    EXPECT_EQ(Status(), marked) << "idle moves leave the status line alone";

    Click(IdCommandSave);
    ExpectStatusSays({L"Saved", L"zunar0003.bin", L"48, 36, 12"});
    EXPECT_EQ(Status().find(L"not saved"), std::wstring::npos);
}

TEST_F(FormStatus, TellsWhatAnExistingOutputFileHolds) {
    WriteFrame(L"zunar005.bin", PatternFrame(2));
    WriteFrame(L"zunar0005.bin", WithCircle(PatternFrame(3), 5, 6, 7));
    WriteFrame(L"zunar006.bin", PatternFrame(4));
    SetText(IdTextFileName, L"005");
    Click(IdCommandLoad);
    ExpectStatusSays({L"zunar005.bin", L"zunar0005.bin", L"5, 6, 7"});
    SetText(IdTextFileName, L"006");
    Click(IdCommandLoad);
    ExpectStatusSays({L"zunar006.bin", L"No zunar0006.bin"});
}

}  // namespace
}  // namespace zunar
