// PNG encoding by the stb image writer, a small, well-used single-header
// library that builds unchanged for Windows and Linux.
#include <string>

#include "zunar_frames/frame_picture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace zunar::frames {
namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const RgbPicture& picture) {
    std::string bytes;
    stbi_write_png_to_func(Append, &bytes, picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3);
    return bytes;
}

}  // namespace zunar::frames
