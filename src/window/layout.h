// The main window's controls and where they sit, in pixels at 96 DPI. At any
// other DPI (or zoom) every rectangle and font scales by the same factor.
#pragma once

#include <windows.h>

#include <array>

namespace zunar {

enum ControlId : int {
    IdPictureZunar = 100,
    IdTextY,
    IdTextU,
    IdTextV,
    IdCommandSave,
    IdCommandLoad,
    IdTextFileName,
    IdTextR,
    IdTextCircleY,
    IdTextCircleX,
    IdCommandExit,
    IdLabelY,
    IdLabelU,
    IdLabelV,
    IdLabelCircleX,
    IdLabelCircleY,
    IdLabelR,
    IdStatusBar = 150,
    // Commands of the keyboard shortcuts.
    IdKeyNextFrame = 200,
    IdKeyPreviousFrame,
    IdKeySave,
    IdKeyZoomIn,
    IdKeyZoomOut,
    IdKeyZoomReset,
    IdKeyUndo,
    IdKeyRedo,
    IdKeySaveAndNext,
    IdKeyOpen,
    IdKeyAcceptSuggestion,
    IdKeyToggleSuggestions,
    IdKeyMarkSeries,
    IdKeyNextUnmarked,
    IdKeyPreviousUnmarked,
};

enum class ControlKind { Picture, Text, Button, Label };
enum class ControlFont { Message, FileName, Label };

struct ControlSpec {
    ControlId id;
    ControlKind kind;
    const wchar_t* text;  // a caption; what a box holds is the session's, set by the first render
    int left, top, width, height;  // outer rectangle at 96 DPI
    ControlFont font;
};

// The controls' area; the status area lies under it across the whole width,
// one line high at least (FormClientHeight96 in all) and as many lines as
// its text needs.
inline constexpr int ClientWidth96 = 309;
inline constexpr int ClientHeight96 = 134;
inline constexpr int StatusBarHeight96 = 22;
inline constexpr int FormClientHeight96 = ClientHeight96 + StatusBarHeight96;
inline constexpr int StatusMargin96 = 4;  // between the status area's edge and its text
inline constexpr int BaseDpi = 96;

// The picture's name for screen readers, which read a custom control's
// window text; nothing shows it.
inline constexpr const wchar_t* PictureAccessibleName = L"Frame picture";

// In the order the controls are created in, which is the keyboard-focus
// order. Each label comes just before the box it captions: screen readers
// name a box after the label before it, and labels take no focus, so the
// focus order is that of the boxes and buttons alone.
inline constexpr std::array<ControlSpec, 17> ControlTable{{
    {IdPictureZunar, ControlKind::Picture, PictureAccessibleName, 8, 8, 100, 76, ControlFont::Message},
    {IdLabelY, ControlKind::Label, L"Y", 120, 16, 17, 17, ControlFont::Label},
    {IdTextY, ControlKind::Text, L"", 144, 16, 57, 18, ControlFont::Message},
    {IdLabelU, ControlKind::Label, L"U", 120, 40, 17, 17, ControlFont::Label},
    {IdTextU, ControlKind::Text, L"", 144, 40, 57, 18, ControlFont::Message},
    {IdLabelV, ControlKind::Label, L"V", 120, 64, 17, 17, ControlFont::Label},
    {IdTextV, ControlKind::Text, L"", 144, 64, 57, 18, ControlFont::Message},
    {IdCommandSave, ControlKind::Button, L"Save", 160, 96, 65, 25, ControlFont::Message},
    {IdCommandLoad, ControlKind::Button, L"Load", 80, 96, 65, 25, ControlFont::Message},
    {IdTextFileName, ControlKind::Text, L"", 8, 96, 57, 25, ControlFont::FileName},
    {IdLabelR, ControlKind::Label, L"R", 216, 64, 17, 17, ControlFont::Label},
    {IdTextR, ControlKind::Text, L"", 240, 64, 57, 18, ControlFont::Message},
    {IdLabelCircleY, ControlKind::Label, L"Y", 216, 40, 17, 17, ControlFont::Label},
    {IdTextCircleY, ControlKind::Text, L"", 240, 40, 57, 18, ControlFont::Message},
    {IdLabelCircleX, ControlKind::Label, L"X", 216, 16, 17, 17, ControlFont::Label},
    {IdTextCircleX, ControlKind::Text, L"", 240, 16, 57, 18, ControlFont::Message},
    {IdCommandExit, ControlKind::Button, L"Exit", 240, 96, 65, 25, ControlFont::Message},
}};

// A 96-DPI length at `scaleDpi` (the monitor's DPI times the zoom).
inline int Scale(int length96, int scaleDpi) { return ::MulDiv(length96, scaleDpi, BaseDpi); }

// The status area at its smallest, one line: its bottom edge is the client
// area's, whatever the rounding of the two above.
inline RECT StatusBarRect(int scaleDpi) {
    return RECT{0, Scale(ClientHeight96, scaleDpi), Scale(ClientWidth96, scaleDpi), Scale(FormClientHeight96, scaleDpi)};
}

// The status area `height` pixels high under the controls, and its text
// inside it, in from its edges.
inline RECT StatusAreaRect(int scaleDpi, int height) {
    const int top = Scale(ClientHeight96, scaleDpi);
    return RECT{0, top, Scale(ClientWidth96, scaleDpi), top + height};
}
inline RECT StatusTextRect(int scaleDpi, int height) {
    const RECT area = StatusAreaRect(scaleDpi, height);
    const int margin = Scale(StatusMargin96, scaleDpi);
    return RECT{area.left + margin, area.top + margin, area.right - margin, area.bottom - margin};
}

inline RECT ScaledRect(const ControlSpec& entry, int scaleDpi) {
    const int left = Scale(entry.left, scaleDpi);
    const int top = Scale(entry.top, scaleDpi);
    return RECT{left, top, left + Scale(entry.width, scaleDpi), top + Scale(entry.height, scaleDpi)};
}

}  // namespace zunar
