// Shows a view model in the window's controls. It remembers what it last
// set and touches only what changed (under Wine every control call is a
// round trip to the server, and setting a box repaints it), and it never
// reads a control back to decide anything.
#pragma once

#include <windows.h>

#include "frame/convert_frame.h"
#include "session/view_model.h"
#include "window/form_controls.h"
#include "window/picture_zunar.h"
#include "window/tool_tips.h"

namespace zunar {

class ViewRenderer {
public:

    ViewRenderer(FormControls& controls, PictureZunar& picture, ToolTips& tips);

    // The controls as they are made: the layout table's texts, every button
    // enabled, and the picture's plain background. The first render then
    // sets what start-up shows.
    void StartWithCreatedControls(HWND form);
    // True when the status text changed, so that its area may need other lines.
    bool Render(const ViewModel& view, const PixelImage& image);
    // The user typed in the number box: it shows that text already.
    void NoteTyped(const std::wstring& numberText) { shown_.numberBox = numberText; }
    // The status text as last set.
    const std::wstring& Status() const { return shown_.status; }
    // True while the renderer itself is setting a control, whose
    // notifications then tell nothing new.
    bool Rendering() const { return rendering_; }

private:
    void SetText(ControlId id, const std::wstring& text, std::wstring& shown);
    void EnableSave(bool enabled);
    void EnableLoad(bool enabled);
    void MoveFocus(const FocusRequest& focus);
    void RenderPicture(const PictureView& picture, const PixelImage& image);
    bool RenderStatus(const std::wstring& status);

    FormControls& controls_;
    PictureZunar& picture_;
    ToolTips& tips_;
    HWND form_ = nullptr;
    ViewModel shown_;
    bool rendering_ = false;
    bool loadLentFocus_ = false;  // Load had the focus when it turned grey
};

}  // namespace zunar
