// What screen readers and keyboard users meet: each text box named by the
// label just before it, a named picture, and the focus shown on the picture
// once the keyboard is in use.
#include <gtest/gtest.h>

#include "window/form_fixture.h"
#include "window/screen_capture.h"

namespace zunar {
namespace {

using testing::PatternFrame;

std::wstring WindowText(HWND window) {
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return text;
}

using FormAccessibility = testing::FormTest;

TEST_F(FormAccessibility, EachTextBoxComesJustAfterTheLabelThatCaptionsIt) {
    struct Case {
        ControlId box;
        const wchar_t* label;
    };
    const Case cases[] = {{IdTextY, L"Y"}, {IdTextU, L"U"},       {IdTextV, L"V"},
                          {IdTextR, L"R"}, {IdTextCircleY, L"Y"}, {IdTextCircleX, L"X"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const HWND before = ::GetWindow(Control(c.box), GW_HWNDPREV);
        wchar_t className[16] = {};
        ::GetClassNameW(before, className, 16);
        EXPECT_EQ(_wcsicmp(className, L"Static"), 0);
        EXPECT_EQ(WindowText(before), c.label);
        EXPECT_EQ(::GetWindowLongW(before, GWL_STYLE) & WS_TABSTOP, 0) << "labels take no focus";
    }
}

TEST_F(FormAccessibility, ThePictureHasAName) { EXPECT_EQ(WindowText(Picture()), L"Frame picture"); }

// The picture's border ring just outside its frame pixels, as the screen
// shows it, and whether its frame pixels are all shown.
class PictureFocusCue : public testing::FormTest {
protected:
    std::vector<COLORREF> BorderRing() {
        ::UpdateWindow(Picture());
        RECT outer{};
        ::GetWindowRect(Picture(), &outer);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        const HDC dc = ::GetWindowDC(Picture());
        std::vector<COLORREF> ring;
        for (int x = 1; x < width - 1; ++x) {
            ring.push_back(::GetPixel(dc, x, 1));
            ring.push_back(::GetPixel(dc, x, height - 2));
        }
        for (int y = 2; y < height - 2; ++y) {
            ring.push_back(::GetPixel(dc, 1, y));
            ring.push_back(::GetPixel(dc, width - 2, y));
        }
        ::ReleaseDC(Picture(), dc);
        return ring;
    }
    void ExpectEveryFramePixelShown() {
        const std::vector<PixelQuad> image = PictureImage();
        const testing::Capture screen = testing::CaptureClient(Picture());
        for (int y = 0; y < FrameHeight; ++y) {
            for (int x = 0; x < FrameWidth; ++x) ASSERT_EQ(screen.At(x, y), ColourAt(image, x, y)) << x << "," << y;
        }
    }
    static int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
        return count;
    }
};

// The keyboard is in use: Tab brings the focus to the picture (the dialog
// keys clear the hidden-focus state; the test display shows keyboard cues
// always, so it cannot show them hidden).
TEST_F(PictureFocusCue, TheFocusedPictureShowsTheFocusRectangleAroundEveryFramePixel) {
    LoadFrame(L"001", PatternFrame(4));
    ::SetFocus(Control(IdTextY));
    const std::vector<COLORREF> plain = BorderRing();
    ::SetFocus(Control(IdCommandExit));
    MSG tab{Control(IdCommandExit), WM_KEYDOWN, VK_TAB, 1, 0, {}};
    form_.TranslateKeyboard(tab);
    ASSERT_EQ(::GetFocus(), Picture());
    EXPECT_EQ(::SendMessageW(Picture(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    const std::vector<COLORREF> cue = BorderRing();
    EXPECT_GT(Differing(cue, plain), static_cast<int>(plain.size()) / 3) << "the dotted rectangle";
    ExpectEveryFramePixelShown();
    ::SetFocus(Control(IdTextY));
    EXPECT_EQ(BorderRing(), plain) << "gone with the focus";
    ::SetFocus(Picture());
    EXPECT_EQ(BorderRing(), cue) << "back with the focus";
}

}  // namespace
}  // namespace zunar
