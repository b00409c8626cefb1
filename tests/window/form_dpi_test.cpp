// At a DPI above 96 the whole layout grows by DPI / 96 while the frame stays
// 96 x 72: the picture shows each frame pixel as a solid block, and pointer
// positions map back to whole frame pixels.
#include <gtest/gtest.h>

#include "window/expected_layout.h"
#include "window/form_fixture.h"
#include "window/screen_capture.h"

namespace zunar {
namespace {

using testing::Magenta;
using testing::PatternFrame;

class FormAt192Dpi : public testing::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        if (HasFatalFailure()) return;
        RECT window{};
        ::GetWindowRect(form_.Hwnd(), &window);
        RECT suggested{window.left, window.top, window.left + 2 * (window.right - window.left),
                       window.top + 2 * (window.bottom - window.top)};
        ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    }
};

TEST_F(FormAt192Dpi, DoublesEveryRectangleOfTheLayout) {
    RECT client{};
    ::GetClientRect(form_.Hwnd(), &client);
    EXPECT_EQ(client.right, 2 * 309);
    EXPECT_GE(client.bottom, 2 * (134 + 22)) << "the controls and the status area under them";
    EXPECT_EQ(client.bottom, StatusAreaBottom(8));
    for (const testing::ExpectedControl& entry : testing::ExpectedControls) {
        if (entry.kind == testing::Expected::Picture) continue;
        SCOPED_TRACE(entry.id);
        RECT r{};
        ::GetWindowRect(Control(entry.id), &r);
        ::MapWindowPoints(HWND_DESKTOP, form_.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, 2 * entry.left);
        EXPECT_EQ(r.top, 2 * entry.top);
        EXPECT_EQ(r.right - r.left, 2 * entry.width);
        EXPECT_EQ(r.bottom - r.top, 2 * entry.height);
    }
    ::GetClientRect(Picture(), &client);
    EXPECT_EQ(client.right, 2 * 96);
    EXPECT_EQ(client.bottom, 2 * 72);
}

TEST_F(FormAt192Dpi, ShowsEachFramePixelAsATwoByTwoBlock) {
    const FrameData frame = PatternFrame(7);
    LoadFrame(L"001", frame);
    ASSERT_EQ(PictureImage().size(), PicturePixels + 1) << "the persistent image stays 96 x 72";
    const testing::Capture screen = testing::CaptureClient(Picture());
    ASSERT_EQ(screen.width, 2 * FrameWidth);
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            const Samples s = SampleAt(frame, x, y);
            const Colour want = ConvertSamples(s.y, s.cb, s.cr);
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                ASSERT_EQ(screen.At(2 * x + dx, 2 * y + dy), want) << "frame pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(FormAt192Dpi, MapsPointerPositionsBackToFramePixels) {
    LoadFrame(L"001", PatternFrame(8));
    Press(2 * 40 + 1, 2 * 30 + 1);
    Release(2 * 52 + 1, 2 * 35);
    const FrameData& f = Frame();
    EXPECT_EQ(f[TrailerCentreX], 40);
    EXPECT_EQ(f[TrailerCentreY], 30);
    EXPECT_EQ(f[TrailerRadius], 13);
    Move(-1, -2, MK_LBUTTON);
    const testing::Capture screen = testing::CaptureClient(Picture());
    EXPECT_EQ(screen.At(2 * 27, 2 * 30), Magenta) << "the circle grows with the picture";
}

// Moving to a denser monitor: Windows asks the size first and is told the
// window's own at that DPI; the zoom is fitted again to the work area, and
// the window stays inside it.
TEST_F(FormAt192Dpi, ADenserMonitorRefitsTheZoomAndKeepsTheWindowOnIt) {
    SIZE asked{};
    EXPECT_TRUE(::SendMessageW(form_.Hwnd(), WM_GETDPISCALEDSIZE, 288, reinterpret_cast<LPARAM>(&asked)));
    // Three times the 309 x 156 client area, and a frame around it as large
    // as the system draws at 288 DPI.
    EXPECT_GT(asked.cx, 927);
    EXPECT_LT(asked.cx, 927 + 60);
    EXPECT_GT(asked.cy, 468);
    EXPECT_LT(asked.cy, 468 + 120);

    ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomIn, 1), 0);
    ASSERT_EQ(form_.Zoom(), 2) << "twice 192 DPI fits the 1280 x 1024 display";
    RECT window{};
    ::GetWindowRect(form_.Hwnd(), &window);
    RECT suggested{window.left, window.top, window.left + 3 * (window.right - window.left) / 2,
                   window.top + 3 * (window.bottom - window.top) / 2};
    ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(288, 288), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form_.Zoom(), 1) << "twice 288 DPI would not fit";
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::GetWindowRect(form_.Hwnd(), &window);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
}

}  // namespace
}  // namespace zunar
