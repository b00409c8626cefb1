// The picture control: a sunken frame around a persistent 96 x 72 image that
// the control repaints itself from and that drawing lands on. At a larger
// DPI or zoom each frame pixel is shown as a solid block, and pointer
// positions map back to whole frame pixels through the same block edges.
#pragma once

#include <windows.h>

#include <optional>

#include "display/api_bitmap.h"
#include "display/dib_image.h"
#include "display/gdi_objects.h"
#include "session/keyboard_marking.h"

namespace zunar {

// What the picture reports: pointer positions in frame pixels, negative to
// the left of or above the picture.
class PictureListener {
public:
    virtual void OnPictureMouseDown(float x, float y) = 0;
    virtual void OnPictureMouseMove(float x, float y) = 0;
    virtual void OnPictureMouseUp(float x, float y) = 0;
    // Another window took the pointer while a button was held.
    virtual void OnPictureCaptureLost() = 0;
    // Marking keys with the picture focused: an arrow, or Shift+Up / Shift+Down,
    // by `steps` pixels (more with Ctrl).
    virtual void OnPictureNudge(Nudge nudge, int steps) = 0;
    // Space: a first circle when none is marked.
    virtual void OnPictureMarkKey() = 0;

protected:
    ~PictureListener() = default;
};

class PictureZunar {
public:
    explicit PictureZunar(PictureListener& listener);
    PictureZunar(const PictureZunar&) = delete;
    PictureZunar& operator=(const PictureZunar&) = delete;
    ~PictureZunar();

    // `name` is the window text, which screen readers read as the picture's name.
    void Create(HWND parent, int id, const wchar_t* name, HINSTANCE instance);
    HWND Hwnd() const { return window_; }
    PictureSurface Surface() const { return PictureSurface{window_, image_.Dc()}; }

    // Places the control so that its client area is exactly the image scaled
    // by scaleDpi / 96, with its border outside that.
    void Place(int left, int top, int scaleDpi);

    // A 1-pixel magenta outline, not filled, on the persistent image; it
    // shows at the next repaint.
    void DrawCircle(int centreX, int centreY, int radius);
    // A circle the program suggests, not one the user marked: a dashed
    // 1-pixel cyan outline, not filled, on the persistent image, the frame
    // showing through its gaps. A load or a wipe takes it off like a circle.
    void DrawSuggestion(int centreX, int centreY, int radius);
    // Shows the persistent image on the screen at once.
    void RepaintNow() const { RepaintPictureNow(window_); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void AttachWindow(HWND window) { window_ = window; }

private:
    void PaintTo(HDC target);
    void FitScaledImage();
    void DrawOutline(HPEN pen, int centreX, int centreY, int radius);
    bool ShowsFocusRectangle() const;
    void PaintFocusRectangle() const;
    void RepaintBorder() const;
    void OnButtonDown(LPARAM position);
    void OnButtonUp(WPARAM buttons, LPARAM position);
    bool OnMarkingKey(WPARAM key);
    POINT FramePosition(LPARAM position) const;

    PictureListener& listener_;
    HWND window_ = nullptr;
    // The persistent image, bottom row first like the pixels it is given.
    DibImage image_;
    // The image enlarged to the client area, when that is larger than the
    // frame; made when the control's size changes, rebuilt by every paint.
    std::optional<DibImage> scaled_;
    PenHandle circlePen_;
    PenHandle suggestionPen_;
};

}  // namespace zunar
