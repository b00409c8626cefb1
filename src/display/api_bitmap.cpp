#include "display/api_bitmap.h"

#include "display/gdi_objects.h"

namespace zunar {
namespace {

// A bitmap header with its 256-entry colour table, which stays all zero.
struct BitmapInfo256 {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

struct PictureSize {
    LONG width;
    LONG height;
};

PictureSize SizeOf(HBITMAP persistent) {
    BITMAP bitmap{};
    ::GetObjectA(persistent, sizeof bitmap, &bitmap);
    return PictureSize{bitmap.bmWidth, bitmap.bmHeight};
}

// 32 bits a pixel, rows bottom-up (positive height), no compression.
BitmapInfo256 HeaderFor(PictureSize size) {
    BitmapInfo256 info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = size.width;
    info.header.biHeight = size.height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 32;
    info.header.biCompression = BI_RGB;
    info.header.biSizeImage = static_cast<DWORD>(size.width * size.height * 4);
    return info;
}

// Runs one transfer with the persistent bitmap taken out of its device
// context, as GDI requires: a placeholder bitmap stands in for it meanwhile
// and is deleted afterwards, whatever the transfer did.
template <class Transfer>
int TransferWithBitmapDeselected(const PictureSurface& picture, BitmapInfo256& info, Transfer transfer) {
    BitmapHandle placeholder(::CreateDIBitmap(picture.imageDc, &info.header, 0, nullptr,
                                              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
    ScopedSelect deselect(picture.imageDc, placeholder.Get());
    return transfer();
}

}  // namespace

std::int32_t SetBitmapPixels(const PictureSurface& picture, std::span<const PixelQuad> pixels) {
    const std::int32_t result = WriteBitmapPixels(picture, pixels);
    RepaintPictureNow(picture.window);
    return result;
}

std::int32_t WriteBitmapPixels(const PictureSurface& picture, std::span<const PixelQuad> pixels) {
    const auto persistent = static_cast<HBITMAP>(::GetCurrentObject(picture.imageDc, OBJ_BITMAP));
    const PictureSize size = SizeOf(persistent);
    BitmapInfo256 info = HeaderFor(size);
    std::int32_t result = TransferFailed;
    if (pixels.size() >= static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {
        const int lines = TransferWithBitmapDeselected(picture, info, [&] {
            return ::SetDIBits(picture.imageDc, persistent, 0, static_cast<UINT>(size.height), pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        });
        result = lines == 0 ? TransferFailed : 0;
    }
    return result;
}

void RepaintPictureNow(HWND picture) {
    const WindowDc screen(picture);
    ::SendMessageW(picture, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(screen.Get()), PRF_CLIENT);
}

}  // namespace zunar
