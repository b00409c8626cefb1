// The window's zoom as plain arithmetic: wheel turns counted into notches,
// the largest zoom that fits the screen, and a window kept on its work area.
#pragma once

#include <functional>

namespace zunar {

// Ctrl+wheel zooms a notch at a time. Precision touchpads send small turns:
// they add up to a notch before the zoom moves, and a turn the other way
// starts the count again.
class WheelNotches {
public:
    static constexpr int NotchDelta = 120;  // one notch of a wheel, as the system counts it

    // Whole notches completed by this turn, signed; the rest is kept.
    int Add(int delta);

private:
    int pending_ = 0;
};

// The largest zoom from `wanted` (held to smallest..largest) down to the
// smallest at which `fits` says the window still fits its screen.
int FittingZoom(int wanted, int smallest, int largest, const std::function<bool(int zoom)>& fits);

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const ScreenRect&) const = default;
};

// A window that grew keeps its top-left corner unless that would push its
// other edges off the work area; a window larger than the work area keeps
// its top-left corner on it.
ScreenRect KeptInside(const ScreenRect& window, const ScreenRect& work);

}  // namespace zunar
