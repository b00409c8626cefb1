// Marking from the keyboard: the arrows move the circle's centre one frame
// pixel (with Ctrl, BigStep pixels), Shift+Up and Shift+Down change its
// radius by one (with Ctrl, by BigStep), and a first circle starts in the
// frame's middle with radius 0.
#pragma once

#include <cstdint>

#include "frame/trailer_circle.h"

namespace zunar {

enum class Nudge { Left, Right, Up, Down, Larger, Smaller };

// Where Space puts a circle when none has been marked since the load.
inline constexpr TrailerCircle FirstKeyedCircle{48, 36, 0};

// The keys' larger step, for marking objects of real sizes quickly.
inline constexpr int BigStep = 5;

// `steps` pixels of `nudge`. The centre stays on the frame and the radius
// within what the trailer's byte records: a step against an edge stops there.
TrailerCircle Nudged(const TrailerCircle& circle, Nudge nudge, int steps = 1);

}  // namespace zunar
