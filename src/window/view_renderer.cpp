#include "window/view_renderer.h"

#include <commctrl.h>

#include <algorithm>

#include "display/api_bitmap.h"

namespace zunar {

ViewRenderer::ViewRenderer(FormControls& controls, PictureZunar& picture, ToolTips& tips)
    : controls_(controls), picture_(picture), tips_(tips) {}

void ViewRenderer::StartWithCreatedControls(HWND form) {
    form_ = form;
    shown_ = ViewModel{};
    shown_.saveEnabled = true;  // a button is made enabled
    shown_.loadEnabled = true;
    loadLentFocus_ = false;
}

bool ViewRenderer::Render(const ViewModel& view, const PixelImage& image) {
    const bool dragEnded = shown_.marking && !view.marking;
    rendering_ = true;
    SetText(IdTextFileName, view.numberBox, shown_.numberBox);
    // Set in the order Y, U, V, as the readout always has.
    SetText(IdTextY, view.textY, shown_.textY);
    SetText(IdTextU, view.textU, shown_.textU);
    SetText(IdTextV, view.textV, shown_.textV);
    SetText(IdTextCircleX, view.textCircleX, shown_.textCircleX);
    SetText(IdTextCircleY, view.textCircleY, shown_.textCircleY);
    SetText(IdTextR, view.textR, shown_.textR);
    RenderPicture(view.picture, image);
    // Save takes its new state while Load is still grey from the read, as a
    // load has always done it: a focused Save that turns grey hands the
    // focus past Load.
    EnableSave(view.saveEnabled);
    EnableLoad(view.loadEnabled);
    const bool statusChanged = RenderStatus(view.status);
    if (view.saveTip != shown_.saveTip) {
        tips_.SetText(IdCommandSave, view.saveTip.empty() ? nullptr : view.saveTip.c_str());
        shown_.saveTip = view.saveTip;
    }
    if (view.saveGreyTip != shown_.saveGreyTip) {
        tips_.SetGreyText(IdCommandSave, view.saveGreyTip);
        shown_.saveGreyTip = view.saveGreyTip;
    }
    MoveFocus(view.focus);
    shown_.marking = view.marking;
    rendering_ = false;
    // No drag, no pointer held: a drag called off, or a folder switched
    // mid-drag, lets the pointer go. The picture reports the loss as a
    // release, which finds no drag to finish. Only when a drag ends: under
    // Wine GetCapture is a round trip to the server, and idle pointer moves
    // render too.
    if (dragEnded && ::GetCapture() == picture_.Hwnd()) ::ReleaseCapture();
    return statusChanged;
}

void ViewRenderer::SetText(ControlId id, const std::wstring& text, std::wstring& shown) {
    if (text == shown) return;
    shown = text;
    ::SetWindowTextW(controls_.Get(id), text.c_str());
}

// A disabled control cannot keep the focus, and Windows gives it to no one
// else: Tab, Enter and typing would then do nothing until the user clicks. So
// the focus moves on first, to where Tab would take it at that moment.
void ViewRenderer::EnableSave(bool enabled) {
    if (enabled == shown_.saveEnabled) return;
    shown_.saveEnabled = enabled;
    const HWND save = controls_.Get(IdCommandSave);
    if (!enabled && ::GetFocus() == save) {
        const HWND next = ::GetNextDlgTabItem(form_, save, FALSE);
        ::SetFocus(next != nullptr && next != save ? next : picture_.Hwnd());
    }
    ::EnableWindow(save, enabled ? TRUE : FALSE);
}

// Load is grey only while a frame is read. If it had the focus, the window
// itself holds it meanwhile and gives it back: a box would set up its caret
// and input context only to give them up again at once.
void ViewRenderer::EnableLoad(bool enabled) {
    if (enabled == shown_.loadEnabled) return;
    shown_.loadEnabled = enabled;
    const HWND load = controls_.Get(IdCommandLoad);
    if (!enabled && ::GetFocus() == load) {
        loadLentFocus_ = true;
        ::SetFocus(form_);
    }
    ::EnableWindow(load, enabled ? TRUE : FALSE);
    if (enabled && loadLentFocus_) {
        loadLentFocus_ = false;
        if (::GetFocus() == form_) ::SetFocus(load);
    }
}

void ViewRenderer::MoveFocus(const FocusRequest& focus) {
    if (focus.serial == shown_.focus.serial) return;
    shown_.focus = focus;
    if (focus.target == FocusRequest::Target::NumberBoxSelected) {
        const HWND box = controls_.Get(IdTextFileName);
        loadLentFocus_ = false;
        ::SetFocus(box);
        ::SendMessageW(box, EM_SETSEL, 0, -1);
    }
}

// Circles drawn since the picture was last made anew are only added to:
// anything else (a new frame, a press, a move of the rubber band, an undo)
// hands the frame to the picture again, which wipes every circle, and draws
// what there is now. Everything is drawn into the persistent image first and
// shown with one repaint.
void ViewRenderer::RenderPicture(const PictureView& picture, const PixelImage& image) {
    if (picture == shown_.picture || !picture.shown) return;
    const std::vector<Overlay>& before = shown_.picture.overlays;
    const bool onlyAdded = shown_.picture.shown && shown_.picture.imageVersion == picture.imageVersion &&
                           before.size() <= picture.overlays.size() &&
                           std::equal(before.begin(), before.end(), picture.overlays.begin());
    if (!onlyAdded) WriteBitmapPixels(picture_.Surface(), image);  // a refused transfer leaves the old picture up
    for (std::size_t i = onlyAdded ? before.size() : 0; i < picture.overlays.size(); ++i) {
        const Overlay& overlay = picture.overlays[i];
        if (overlay.kind == Overlay::Kind::Suggested) {
            picture_.DrawSuggestion(overlay.circle.x, overlay.circle.y, overlay.circle.radius);
        } else {
            picture_.DrawCircle(overlay.circle.x, overlay.circle.y, overlay.circle.radius);
        }
    }
    picture_.RepaintNow();
    shown_.picture = picture;
}

bool ViewRenderer::RenderStatus(const std::wstring& status) {
    if (status == shown_.status) return false;
    shown_.status = status;
    ::SetWindowTextW(controls_.StatusBar(), status.c_str());
    tips_.SetText(IdStatusBar, status.c_str());  // the whole text, where the pointer rests
    return true;
}

}  // namespace zunar
