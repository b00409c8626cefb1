#include "window/picture_zunar.h"

#include <windowsx.h>

#include "frame/frame_data.h"
#include "session/picture_mapping.h"
#include "window/layout.h"
#include "window/window_procedure.h"

namespace zunar {
namespace {

const wchar_t* const PictureClassName = L"ZunarPicture";
constexpr COLORREF Magenta = RGB(255, 0, 255);
// Reads on grey, skin and dark frames alike, and is neither the marking's
// magenta nor a colour frames often hold in a ring.
constexpr COLORREF Cyan = RGB(0, 255, 255);

}  // namespace

PictureZunar::PictureZunar(PictureListener& listener)
    : listener_(listener),
      image_(FrameWidth, FrameHeight, RowOrder::BottomUp),
      circlePen_(::CreatePen(PS_SOLID, 1, Magenta)),
      suggestionPen_(::CreatePen(PS_DASH, 1, Cyan)) {
    // Until the first frame arrives the picture shows a plain background.
    RECT all{0, 0, FrameWidth, FrameHeight};
    ::FillRect(image_.Dc(), &all, ::GetSysColorBrush(COLOR_3DFACE));
    // The gaps of a dashed outline leave the frame as it is.
    ::SetBkMode(image_.Dc(), TRANSPARENT);
}

PictureZunar::~PictureZunar() = default;

void PictureZunar::Create(HWND parent, int id, const wchar_t* name, HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ForwardToOwner<PictureZunar>;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_CROSS);
    windowClass.lpszClassName = PictureClassName;
    RegisterClassOnce(windowClass);
    ::CreateWindowExW(WS_EX_CLIENTEDGE, PictureClassName, name, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0,
                      FrameWidth + 4, FrameHeight + 4, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

void PictureZunar::Place(int left, int top, int scaleDpi) {
    RECT outer{};
    RECT client{};
    ::GetWindowRect(window_, &outer);
    ::GetClientRect(window_, &client);
    const int borderWidth = (outer.right - outer.left) - client.right;
    const int borderHeight = (outer.bottom - outer.top) - client.bottom;
    ::SetWindowPos(window_, nullptr, left, top, Scale(FrameWidth, scaleDpi) + borderWidth,
                   Scale(FrameHeight, scaleDpi) + borderHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PictureZunar::DrawCircle(int centreX, int centreY, int radius) {
    DrawOutline(circlePen_.Get(), centreX, centreY, radius);
}

void PictureZunar::DrawSuggestion(int centreX, int centreY, int radius) {
    DrawOutline(suggestionPen_.Get(), centreX, centreY, radius);
}

void PictureZunar::DrawOutline(HPEN pen, int centreX, int centreY, int radius) {
    {
        const ScopedSelect outline(image_.Dc(), pen);
        const ScopedSelect hollow(image_.Dc(), ::GetStockObject(NULL_BRUSH));
        ::Ellipse(image_.Dc(), centreX - radius, centreY - radius, centreX + radius + 1, centreY + radius + 1);
    }
}

LRESULT PictureZunar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            const PaintDc paint(window_);
            PaintTo(paint.Get());
            return 0;
        }
        case WM_PRINTCLIENT:
            PaintTo(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_SIZE:
            FitScaledImage();
            return 0;
        case WM_NCPAINT: {
            const LRESULT result = ::DefWindowProcW(window_, message, wParam, lParam);
            PaintFocusRectangle();
            return result;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            RepaintBorder();  // the focus rectangle comes or goes
            return 0;
        case WM_UPDATEUISTATE: {
            const LRESULT result = ::DefWindowProcW(window_, message, wParam, lParam);
            RepaintBorder();  // the keyboard came into use, or the focus cues went
            return result;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            OnButtonDown(lParam);
            return message == WM_XBUTTONDOWN ? TRUE : 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_XBUTTONUP:
            OnButtonUp(wParam, lParam);
            return message == WM_XBUTTONUP ? TRUE : 0;
        case WM_MOUSEMOVE: {
            const POINT at = FramePosition(lParam);
            listener_.OnPictureMouseMove(static_cast<float>(at.x), static_cast<float>(at.y));
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != window_) listener_.OnPictureCaptureLost();
            return 0;
        case WM_GETDLGCODE:
            // The arrows mark here; the dialog keys must not take them to move the focus.
            return DLGC_WANTARROWS;
        case WM_KEYDOWN:
            if (OnMarkingKey(wParam)) return 0;
            return ::DefWindowProcW(window_, message, wParam, lParam);
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

// The persistent image, enlarged to the client area when the DPI or zoom
// makes it larger: each frame pixel a solid block, built in memory from the
// image's own pixels by the block edges that a press is read back through,
// then one copy to the screen, so no half-built picture is ever shown.
void PictureZunar::PaintTo(HDC target) {
    FitScaledImage();
    if (!scaled_) {
        ::BitBlt(target, 0, 0, FrameWidth, FrameHeight, image_.Dc(), 0, 0, SRCCOPY);
        return;
    }
    // Drawing on the image may still be queued; its pixels must be final.
    ::GdiFlush();
    EnlargeInBlocks(image_.Pixels(), scaled_->Pixels(), scaled_->Width(), scaled_->Height());
    ::BitBlt(target, 0, 0, scaled_->Width(), scaled_->Height(), scaled_->Dc(), 0, 0, SRCCOPY);
}

// Keeps the enlarged image the client area's size: none at the frame's own
// size, a new one only when the size changed.
void PictureZunar::FitScaledImage() {
    RECT client{};
    ::GetClientRect(window_, &client);
    if (client.right <= 0 || client.bottom <= 0 || (client.right == FrameWidth && client.bottom == FrameHeight)) {
        scaled_.reset();
        return;
    }
    if (scaled_ && scaled_->Width() == client.right && scaled_->Height() == client.bottom) return;
    scaled_.emplace(client.right, client.bottom, RowOrder::TopDown);
    if (!scaled_->Valid()) scaled_.reset();
}

// The standard focus rectangle, drawn on the inner ring of the sunken border
// so that it never hides a frame pixel; shown while the picture has the focus
// and the keyboard is in use (the system hides focus cues from people who
// only use the mouse until they press a navigation key, unless they asked to
// always see them).
void PictureZunar::PaintFocusRectangle() const {
    if (!ShowsFocusRectangle()) return;
    RECT outer{};
    ::GetWindowRect(window_, &outer);
    const RECT ring{1, 1, outer.right - outer.left - 1, outer.bottom - outer.top - 1};
    const WholeWindowDc dc(window_);
    ::DrawFocusRect(dc.Get(), &ring);
}

void PictureZunar::RepaintBorder() const {
    ::RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

bool PictureZunar::ShowsFocusRectangle() const {
    if (::GetFocus() != window_) return false;
    return (::SendMessageW(window_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

void PictureZunar::OnButtonDown(LPARAM position) {
    ::SetFocus(window_);
    // Moves and the release keep coming here while the button is held, even
    // outside the picture.
    ::SetCapture(window_);
    const POINT at = FramePosition(position);
    listener_.OnPictureMouseDown(static_cast<float>(at.x), static_cast<float>(at.y));
}

void PictureZunar::OnButtonUp(WPARAM buttons, LPARAM position) {
    const POINT at = FramePosition(position);
    listener_.OnPictureMouseUp(static_cast<float>(at.x), static_cast<float>(at.y));
    const WPARAM anyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
    if ((buttons & anyButton) == 0 && ::GetCapture() == window_) ::ReleaseCapture();
}

// Arrows move the circle, Shift+Up / Shift+Down size it, with Ctrl by the
// larger step, and Space starts one. Other keys with Ctrl, and Shift with the
// other keys, are left to the shortcuts; Escape is the dialog keys' Cancel,
// which the window handles for every control.
bool PictureZunar::OnMarkingKey(WPARAM key) {
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const int steps = control ? BigStep : 1;
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            if (shift) return false;
            listener_.OnPictureNudge(key == VK_LEFT ? Nudge::Left : Nudge::Right, steps);
            return true;
        case VK_UP:
            listener_.OnPictureNudge(shift ? Nudge::Larger : Nudge::Up, steps);
            return true;
        case VK_DOWN:
            listener_.OnPictureNudge(shift ? Nudge::Smaller : Nudge::Down, steps);
            return true;
        case VK_SPACE:
            if (shift || control) return false;
            listener_.OnPictureMarkKey();
            return true;
        default:
            return false;
    }
}

POINT PictureZunar::FramePosition(LPARAM position) const {
    RECT client{};
    ::GetClientRect(window_, &client);
    const int width = client.right > 0 ? client.right : FrameWidth;
    const int height = client.bottom > 0 ? client.bottom : FrameHeight;
    return POINT{FramePixelAt(GET_X_LPARAM(position), FrameWidth, width),
                 FramePixelAt(GET_Y_LPARAM(position), FrameHeight, height)};
}

}  // namespace zunar
