// The arithmetic of marking a circle and reading samples under the pointer,
// kept apart from the window so that it can be checked without a screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/frame_data.h"

namespace zunar {

// A number as the boxes show it: a minus sign or one blank in its place,
// then the digits, no separators (" 5", " 0", "-3").
std::wstring BoxText(long value);

// A pointer position in frame pixels that marking can work with: a number,
// and no further off the frame than window coordinates reach (they are
// 16-bit), so that every conversion to whole pixels is defined.
struct PointerAt {
    float x = 0.0f;
    float y = 0.0f;
};

// Nothing for a position that is not a number; one beyond the reach of
// window coordinates is held at that reach.
std::optional<PointerAt> CheckedPointer(float x, float y);

// Distance from the centre to the pointer: differences, squares and their
// sum in single precision, the square root in double.
double PointerDistance(float centreX, float centreY, float x, float y);

// The largest radius the trailer's byte can record. Longer drags are held at
// it, so the circle on screen, the radius box and the saved file agree.
inline constexpr int MaxRadius = 255;

// A distance rounded to whole pixels (halves to even), held at MaxRadius.
int RadiusFromDistance(double distance);

// A centre coordinate rounded to whole pixels (halves to even) for the trailer.
std::uint8_t CentreByte(float coordinate);

// The samples under the pointer, or nothing when it is outside the frame
// (which happens only while a button is held and the pointer has left the picture).
std::optional<Samples> ReadoutAt(const FrameData& frame, float x, float y);

}  // namespace zunar
