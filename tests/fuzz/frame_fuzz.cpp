// Arbitrary file contents and lengths through loading, conversion and the
// sample readout at arbitrary positions, inside and outside the frame.
// The first eight bytes are the pointer position (two floats); the rest is
// the file's content.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/convert_frame.h"
#include "frame/frame_file.h"
#include "session/circle_marking.h"

namespace {

const std::string& FilePath() {
    static const std::string path = "/tmp/zunar-fuzz-" + std::to_string(::getpid()) + ".bin";
    return path;
}

void WriteContent(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    float position[2] = {0.0f, 0.0f};
    const std::size_t positionBytes = size < sizeof position ? size : sizeof position;
    std::memcpy(position, data, positionBytes);
    WriteContent(data + positionBytes, size - positionBytes);

    zunar::FrameData frame{};
    const zunar::FileOutcome outcome = zunar::ReadFrameFile(FilePath(), frame);
    if (outcome.Failed()) std::abort();  // the file is there: it must load
    const bool whole = size - positionBytes == zunar::FrameBytes;
    if ((outcome.kind == zunar::FileOutcome::Kind::Warning) == whole) std::abort();
    for (std::size_t i = 0; i < zunar::FrameBytes; ++i) {
        const std::uint8_t want = i < size - positionBytes ? data[positionBytes + i] : 0;
        if (frame[i] != want) std::abort();
    }

    zunar::PixelImage image{};
    zunar::ConvertFrame(frame, image);
    if (image[zunar::PicturePixels].red != 0) std::abort();

    const auto samples = zunar::ReadoutAt(frame, position[0], position[1]);
    if (samples) {
        const zunar::Samples expected =
            zunar::SampleAt(frame, static_cast<int>(position[0]), static_cast<int>(position[1]));
        if (samples->y != expected.y || samples->cb != expected.cb || samples->cr != expected.cr) std::abort();
    }
    const int radius = zunar::RadiusFromDistance(zunar::PointerDistance(position[0], position[1], 0.0f, 0.0f));
    if (radius < 0 || radius > zunar::MaxRadius) std::abort();
    zunar::CentreByte(position[0]);
    return 0;
}
