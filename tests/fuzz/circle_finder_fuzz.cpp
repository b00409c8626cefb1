// Any bytes through the circle finder: the first four bytes choose the prior
// (none when the first is even; centre and radius any byte values, including
// ones no marking records), the rest is the frame's content, zero-filled when
// short. Nothing may fault, and any suggestion must keep the header's
// promises: a centre on the frame, a radius of 2 to 60, a confidence from
// the suggesting bar (a half) to 1.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "circle_finder/circle_finder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zunar::CircleFinder finder;
    std::uint8_t head[4] = {0, 0, 0, 0};
    const std::size_t headBytes = size < sizeof head ? size : sizeof head;
    std::memcpy(head, data, headBytes);
    zunar::FrameData frame{};
    const std::size_t rest = size - headBytes;
    std::memcpy(frame.data(), data + headBytes, rest < frame.size() ? rest : frame.size());

    std::optional<zunar::TrailerCircle> prior;
    if (head[0] % 2 == 1) prior = zunar::TrailerCircle{head[1], head[2], head[3]};
    const zunar::FinderAnswer answer = finder.Find(frame, prior);
    if (answer.suggestion) {
        const auto& c = answer.suggestion->circle;
        if (!zunar::IsInsideFrame(c.x, c.y) || c.radius < 2 || c.radius > 60) std::abort();
        if (!(answer.suggestion->confidence >= 0.5 && answer.suggestion->confidence <= 1.0)) std::abort();
    }
    if (answer.usedPrior && !prior) std::abort();
    return 0;
}
