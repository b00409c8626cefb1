/*
 * Holds the zoom arithmetic as plain numbers, apart from any window.
 */
#include "session/zoom_arithmetic.h"

#include <algorithm>

namespace zunar {

int WheelNotches::Add(int delta) {
    // Turns of 40, 40 and 40 give 0, 0, then 1; a turn the other way drops what was pending, and
    // -130 gives -1 with -10 kept.
    if ((delta > 0) != (pending_ > 0)) pending_ = 0;
    pending_ += delta;
    const int notches = pending_ / NotchDelta;
    pending_ -= notches * NotchDelta;
    return notches;
}

int FittingZoom(int wanted, int smallest, int largest, const std::function<bool(int zoom)>& fits) {
    int zoom = std::clamp(wanted, smallest, largest);
    while (zoom > smallest && !fits(zoom)) --zoom;
    return zoom;
}

ScreenRect KeptInside(const ScreenRect& window, const ScreenRect& work) {
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int left = std::max(work.left, std::min(window.left, work.right - width));
    const int top = std::max(work.top, std::min(window.top, work.bottom - height));
    return ScreenRect{left, top, left + width, top + height};
}

}  // namespace zunar
