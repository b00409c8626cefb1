// The main window's controls as a person sees them at 96 DPI, written out
// here rather than read from the program's own table, so that a mistyped
// coordinate or caption in the program fails a test.
#pragma once

#include <array>

#include "window/layout.h"

namespace zunar::testing {

enum class Expected { Picture, Text, Button, Label };

struct ExpectedControl {
    ControlId id;
    Expected kind;
    const wchar_t* caption;
    int left, top, width, height;
};

inline constexpr std::array<ExpectedControl, 17> ExpectedControls{{
    // The picture shows no caption; its window text is its name for screen readers.
    {IdPictureZunar, Expected::Picture, L"Frame picture", 8, 8, 100, 76},
    {IdLabelY, Expected::Label, L"Y", 120, 16, 17, 17},
    {IdTextY, Expected::Text, L"", 144, 16, 57, 18},
    {IdLabelU, Expected::Label, L"U", 120, 40, 17, 17},
    {IdTextU, Expected::Text, L"", 144, 40, 57, 18},
    {IdLabelV, Expected::Label, L"V", 120, 64, 17, 17},
    {IdTextV, Expected::Text, L"", 144, 64, 57, 18},
    {IdLabelCircleX, Expected::Label, L"X", 216, 16, 17, 17},
    {IdTextCircleX, Expected::Text, L"", 240, 16, 57, 18},
    {IdLabelCircleY, Expected::Label, L"Y", 216, 40, 17, 17},
    {IdTextCircleY, Expected::Text, L"", 240, 40, 57, 18},
    {IdLabelR, Expected::Label, L"R", 216, 64, 17, 17},
    {IdTextR, Expected::Text, L"", 240, 64, 57, 18},
    {IdTextFileName, Expected::Text, L"001", 8, 96, 57, 25},
    {IdCommandLoad, Expected::Button, L"Load", 80, 96, 65, 25},
    {IdCommandSave, Expected::Button, L"Save", 160, 96, 65, 25},
    {IdCommandExit, Expected::Button, L"Exit", 240, 96, 65, 25},
}};

}  // namespace zunar::testing
