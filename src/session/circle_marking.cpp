#include "session/circle_marking.h"

#include <algorithm>
#include <cmath>

namespace zunar {

std::wstring BoxText(long value) {
    const std::wstring digits = std::to_wstring(value < 0 ? -static_cast<long long>(value) : value);
    return (value < 0 ? L"-" : L" ") + digits;
}

std::optional<PointerAt> CheckedPointer(float x, float y) {
    constexpr float Reach = 32768.0f;
    if (std::isnan(x) || std::isnan(y)) return std::nullopt;
    return PointerAt{std::clamp(x, -Reach, Reach), std::clamp(y, -Reach, Reach)};
}

double PointerDistance(float centreX, float centreY, float x, float y) {
    const float dx = centreX - x;
    const float dy = centreY - y;
    const float dx2 = dx * dx;
    const float dy2 = dy * dy;
    const float sum = dx2 + dy2;
    return std::sqrt(static_cast<double>(sum));
}

// std::nearbyint rounds in the current mode, which is to nearest with halves
// to even unless someone changed it; the program never does.
int RadiusFromDistance(double distance) {
    if (!(distance >= 0.0)) return 0;  // not a distance at all
    return static_cast<int>(std::min(std::nearbyint(distance), static_cast<double>(MaxRadius)));
}

std::uint8_t CentreByte(float coordinate) {
    if (!(coordinate >= 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::min(std::nearbyint(coordinate), 255.0f));
}

std::optional<Samples> ReadoutAt(const FrameData& frame, float x, float y) {
    constexpr float Far = 1.0e6f;  // beyond any pointer position; keeps the conversion below defined
    if (!(std::fabs(x) < Far && std::fabs(y) < Far)) return std::nullopt;
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    if (column != x || row != y || !IsInsideFrame(column, row)) return std::nullopt;
    return SampleAt(frame, column, row);
}

}  // namespace zunar
