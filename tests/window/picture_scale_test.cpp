// At every scale the DPI and zoom give the picture, each screen pixel of it
// shows the frame pixel that the pointer reports there, and a change of DPI
// shows the whole picture at the new scale at once.
#include <gtest/gtest.h>

#include <vector>

#include "window/form_fixture.h"
#include "window/screen_capture.h"

namespace zunar {
namespace {

using testing::PatternFrame;

Colour ShownColour(const FrameData& frame, int x, int y) {
    const Samples s = SampleAt(frame, x, y);
    return ConvertSamples(s.y, s.cb, s.cr);
}

class PictureScale : public testing::FormTest {
protected:
    // The window moved to a monitor of `dpi`, as the system tells it.
    void ChangeDpi(int dpi) {
        RECT window{};
        ::GetWindowRect(form_.Hwnd(), &window);
        RECT suggested{window.left, window.top, window.left + ::MulDiv(window.right - window.left, dpi, 96),
                       window.top + ::MulDiv(window.bottom - window.top, dpi, 96)};
        ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    void ZoomIn() { ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomIn, 1), 0); }

    // The frame pixel the picture reports for a pointer at a screen pixel of
    // it, read from the position boxes as a user reads it.
    POINT Reported(int x, int y) {
        Move(x, y, 0);
        return POINT{std::stoi(Text(IdTextCircleX)), std::stoi(Text(IdTextCircleY))};
    }

    // Every screen pixel of the picture shows the frame pixel reported there.
    void ExpectEveryScreenPixelShowsTheReportedFramePixel(const FrameData& frame, int width, int height) {
        const testing::Capture screen = testing::CaptureClient(Picture());
        ASSERT_EQ(screen.width, width);
        ASSERT_EQ(screen.height, height);
        std::vector<int> column(static_cast<std::size_t>(width));
        std::vector<int> row(static_cast<std::size_t>(height));
        for (int x = 0; x < width; ++x) column[x] = Reported(x, 0).x;
        for (int y = 0; y < height; ++y) row[y] = Reported(0, y).y;
        EXPECT_EQ(column.front(), 0);
        EXPECT_EQ(column.back(), FrameWidth - 1);
        EXPECT_EQ(row.front(), 0);
        EXPECT_EQ(row.back(), FrameHeight - 1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(screen.At(x, y), ShownColour(frame, column[x], row[y]))
                    << "screen pixel " << x << "," << y << " reported as frame pixel " << column[x] << ","
                    << row[y];
            }
        }
    }
};

TEST_F(PictureScale, EveryScreenPixelShowsTheFramePixelThePointerReportsThere) {
    struct Case {
        int dpi, zoomSteps, width, height;
    };
    // 125 %, 150 %, 175 %, and 150 % with a zoom of 2 on top.
    const Case cases[] = {{120, 0, 120, 90}, {144, 0, 144, 108}, {168, 0, 168, 126}, {144, 1, 288, 216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dpi << " DPI, zoom " << c.zoomSteps + 1);
        const FrameData frame = PatternFrame(static_cast<unsigned>(c.dpi + c.zoomSteps));
        ChangeDpi(c.dpi);
        for (int i = 0; i < c.zoomSteps; ++i) ZoomIn();
        ASSERT_EQ(form_.Zoom(), c.zoomSteps + 1);
        LoadFrame(L"001", frame);
        ExpectEveryScreenPixelShowsTheReportedFramePixel(frame, c.width, c.height);
        // A press records the pixel the pointer reported there.
        Press(c.width - 1, c.height - 1);
        Release(c.width - 1, c.height - 1);
        EXPECT_EQ(Frame()[TrailerCentreX], FrameWidth - 1);
        EXPECT_EQ(Frame()[TrailerCentreY], FrameHeight - 1);
        ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomReset, 1), 0);
        ChangeDpi(96);
    }
}

TEST_F(PictureScale, ADpiChangeShowsTheWholePictureAtTheNewScaleWithoutALoad) {
    const FrameData frame = PatternFrame(21);
    LoadFrame(L"001", frame);
    for (const int dpi : {192, 96, 192, 96}) {
        SCOPED_TRACE(dpi);
        ChangeDpi(dpi);
        const int scale = dpi / 96;
        // What is on the screen now, without a paint being asked for.
        RECT client{};
        ::GetClientRect(Picture(), &client);
        ASSERT_EQ(client.right, 96 * scale);
        const WindowDc source(Picture());
        for (int y = 0; y < 72 * scale; ++y) {
            for (int x = 0; x < 96 * scale; ++x) {
                const COLORREF shown = ::GetPixel(source.Get(), x, y);
                const Colour want = ShownColour(frame, x / scale, y / scale);
                ASSERT_EQ(shown, RGB(want.red, want.green, want.blue)) << "screen pixel " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(notices_.empty());
}

// What is drawn on the image reaches the enlarged picture on the screen at
// once, during a drag as after it, and a suggestion as well as a circle.
TEST_F(PictureScale, DrawingShowsOnTheScreenInBlocksAtOnce) {
    ChangeDpi(192);
    LoadFrame(L"001", PatternFrame(23));
    form_.Picture().DrawSuggestion(20, 50, 12);
    Press(2 * 40, 2 * 30);
    Move(2 * 52 + 1, 2 * 35 + 1);  // no release: the rubber band as it is drawn
    const std::vector<PixelQuad> image = PictureImage();
    const testing::Capture screen = testing::CaptureClient(Picture());
    ASSERT_EQ(screen.width, 192);
    EXPECT_EQ(ColourAt(image, 53, 30), testing::Magenta) << "the rubber band, radius 13";
    for (int y = 0; y < 144; ++y) {
        for (int x = 0; x < 192; ++x) {
            ASSERT_EQ(screen.At(x, y), ColourAt(image, x / 2, y / 2)) << "screen pixel " << x << "," << y;
        }
    }
    Release(2 * 52, 2 * 35);
    ChangeDpi(96);
}

}  // namespace
}  // namespace zunar
