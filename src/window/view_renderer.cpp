#include "window/view_renderer.h"

#include <commctrl.h>

#include <algorithm>

#include "display/api_bitmap.h"

namespace zunar {

ViewRenderer::ViewRenderer(FormControls& controls, PictureZunar& picture, ToolTips& tips)
    : controls_(controls), picture_(picture), tips_(tips) {}

void ViewRenderer::StartFromTable(HWND form) {
    form_ = form;
    shown_ = ViewModel{};
    for (const ControlSpec& entry : ControlTable) {
        if (entry.id == IdTextFileName) shown_.numberText = entry.text;
    }
}

void ViewRenderer::Render(const ViewModel& view, const PixelImage& image) {
    const bool dragEnded = shown_.marking && !view.marking;
    rendering_ = true;
    SetText(IdTextFileName, view.numberText, shown_.numberText);
    // Set in the order Y, U, V, as the readout always has.
    SetText(IdTextY, view.textY, shown_.textY);
    SetText(IdTextU, view.textU, shown_.textU);
    SetText(IdTextV, view.textV, shown_.textV);
    SetText(IdTextCircleX, view.textCircleX, shown_.textCircleX);
    SetText(IdTextCircleY, view.textCircleY, shown_.textCircleY);
    SetText(IdTextR, view.textR, shown_.textR);
    RenderPicture(view.picture, image);
    EnableSave(view.saveEnabled);
    RenderStatus(view.status);
    if (view.saveTip != shown_.saveTip) {
        tips_.SetText(IdCommandSave, view.saveTip.empty() ? nullptr : view.saveTip.c_str());
        shown_.saveTip = view.saveTip;
    }
    shown_.marking = view.marking;
    rendering_ = false;
    // No drag, no pointer held: a drag called off, or a folder switched
    // mid-drag, lets the pointer go. The picture reports the loss as a
    // release, which finds no drag to finish. Only when a drag ends: under
    // Wine GetCapture is a round trip to the server, and idle pointer moves
    // render too.
    if (dragEnded && ::GetCapture() == picture_.Hwnd()) ::ReleaseCapture();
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

// Circles drawn since the picture was last made anew are only added to:
// anything else (a new frame, a press, a move of the rubber band, an undo)
// hands the frame to the picture again, which wipes every circle, and draws
// what there is now.
void ViewRenderer::RenderPicture(const PictureView& picture, const PixelImage& image) {
    if (picture == shown_.picture || !picture.shown) return;
    const std::vector<Overlay>& before = shown_.picture.overlays;
    const bool onlyAdded = shown_.picture.shown && shown_.picture.imageVersion == picture.imageVersion &&
                           before.size() <= picture.overlays.size() &&
                           std::equal(before.begin(), before.end(), picture.overlays.begin());
    if (!onlyAdded) SetBitmapPixels(picture_.Surface(), image);  // a refused transfer leaves the old picture up
    for (std::size_t i = onlyAdded ? before.size() : 0; i < picture.overlays.size(); ++i) {
        const Overlay& overlay = picture.overlays[i];
        if (overlay.kind == Overlay::Kind::Suggested) {
            picture_.DrawSuggestion(overlay.circle.x, overlay.circle.y, overlay.circle.radius);
        } else {
            picture_.DrawCircle(overlay.circle.x, overlay.circle.y, overlay.circle.radius);
        }
    }
    shown_.picture = picture;
}

void ViewRenderer::RenderStatus(const std::wstring& status) {
    if (status == shown_.status) return;
    shown_.status = status;
    const HWND bar = controls_.StatusBar();
    ::SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
    // The line is often wider than the window; its tooltip shows all of it.
    ::SendMessageW(bar, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
}

}  // namespace zunar
