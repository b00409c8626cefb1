// The fonts a person sees: the number box in the Japanese proportional Gothic
// face at 12 points, the six captions in the same face at 11.25 points, both
// asking for the Shift-JIS character set, and every other control in the
// system's message font; all of them grow with the DPI.
#include <gtest/gtest.h>

#include <string>

#include "window/expected_layout.h"
#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::Expected;
using testing::ExpectedControls;

const wchar_t* const GothicFace = L"ＭＳ Ｐゴシック";

LOGFONTW FontOf(HWND control) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    EXPECT_EQ(::GetObjectW(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    return logFont;
}

LOGFONTW MessageFontAt96() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, 96);
    return metrics.lfMessageFont;
}

bool GothicIsInstalled() {
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    ::lstrcpynW(wanted.lfFaceName, GothicFace, LF_FACESIZE);
    bool found = false;
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

class FormFonts : public testing::FormTest {
protected:
    // Character heights (negative: the em height) at `dpi`: 12 points are 16
    // pixels at 96 DPI and 32 at 192; 11.25 points are 15 and 30.
    void ExpectFonts(LONG numberBoxHeight, LONG captionHeight, int scale) {
        const LOGFONTW message = MessageFontAt96();
        for (const testing::ExpectedControl& entry : ExpectedControls) {
            if (entry.kind == Expected::Picture) continue;
            SCOPED_TRACE(entry.id);
            const LOGFONTW font = FontOf(Control(entry.id));
            const bool gothic = entry.id == IdTextFileName || entry.kind == Expected::Label;
            if (!gothic) {
                EXPECT_STREQ(font.lfFaceName, message.lfFaceName);
                EXPECT_EQ(font.lfHeight, message.lfHeight * scale);
                continue;
            }
            EXPECT_EQ(font.lfHeight, entry.id == IdTextFileName ? numberBoxHeight : captionHeight);
            if (GothicIsInstalled()) {
                EXPECT_STREQ(font.lfFaceName, GothicFace);
                EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
            } else {
                // Where the face is missing (Wine here), the message font's face
                // stands in, rather than one chosen by character set alone.
                EXPECT_STREQ(font.lfFaceName, message.lfFaceName);
            }
        }
    }
};

TEST_F(FormFonts, NumberBoxAndCaptionsUseTheGothicFaceAtTheirPointSizes) {
    ExpectFonts(-16, -15, 1);
    RECT window{};
    ::GetWindowRect(form_.Hwnd(), &window);
    RECT suggested{window.left, window.top, window.left + 2 * (window.right - window.left),
                   window.top + 2 * (window.bottom - window.top)};
    ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    ExpectFonts(-32, -30, 2);
}

}  // namespace
}  // namespace zunar
