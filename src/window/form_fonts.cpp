#include "window/form_fonts.h"

#include "window/dpi_functions.h"
#include "window/layout.h"

namespace zunar {
namespace {

// Font sizes in hundredths of a point.
constexpr int FileNamePoints100 = 1200;
constexpr int LabelPoints100 = 1125;
const wchar_t* const JapaneseGothicFace = L"ＭＳ Ｐゴシック";

bool FaceIsInstalled(const wchar_t* face, BYTE charSet) {
    LOGFONTW wanted{};
    wanted.lfCharSet = charSet;
    ::lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    const WindowDc screen(nullptr);
    ::EnumFontFamiliesExW(
        screen.Get(), &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The Japanese Gothic face, or, where it is not installed, the message
// font's face: a substitute chosen by character set alone may lack even the
// Latin letters of the captions.
LOGFONTW GothicFace(const LOGFONTW& messageFont) {
    if (!FaceIsInstalled(JapaneseGothicFace, SHIFTJIS_CHARSET)) return messageFont;
    LOGFONTW font{};
    font.lfCharSet = SHIFTJIS_CHARSET;
    ::lstrcpynW(font.lfFaceName, JapaneseGothicFace, LF_FACESIZE);
    return font;
}

FontHandle CreateAtPoints(LOGFONTW font, int points100, int scaleDpi) {
    font.lfHeight = -::MulDiv(points100, scaleDpi, 72 * 100);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    return FontHandle(::CreateFontIndirectW(&font));
}

}  // namespace

FontSet CreateFontSet(int scaleDpi) {
    LOGFONTW message = MessageFontAt96();
    const LOGFONTW gothic = GothicFace(message);
    message.lfHeight = ::MulDiv(message.lfHeight, scaleDpi, BaseDpi);
    return FontSet{FontHandle(::CreateFontIndirectW(&message)), CreateAtPoints(gothic, FileNamePoints100, scaleDpi),
                   CreateAtPoints(gothic, LabelPoints100, scaleDpi)};
}

}  // namespace zunar
