// What the window shows, as a pure function of the session: the text of
// every box, whether Load and Save can be clicked, the status line, Save's
// tips, where the focus is asked to go, and the picture (which version of
// the frame's colours, and what is drawn over it). The window sets exactly
// this and decides nothing from its controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/circle_editor.h"
#include "session/frame_session.h"

namespace zunar {

struct PictureView {
    bool shown = false;             // the frame has been handed to the picture since start-up
    std::uint64_t imageVersion = 0; // which conversion of the frame it shows
    std::vector<Overlay> overlays;  // drawn over it, in order

    bool operator==(const PictureView&) const = default;
};

struct ViewModel {
    std::wstring numberBox;  // what the number box holds
    std::wstring textY;
    std::wstring textU;
    std::wstring textV;
    std::wstring textCircleX;
    std::wstring textCircleY;
    std::wstring textR;
    bool loadEnabled = true;  // grey while a frame file is read
    bool saveEnabled = false;
    bool marking = false;
    std::wstring status;
    std::wstring saveTip;      // empty: Save's usual tip
    std::wstring saveGreyTip;  // why Save is grey, while it is
    // A focus move asked for once (after a refused load, the number box
    // selected so that typing replaces it).
    FocusRequest focus;
    PictureView picture;

    bool operator==(const ViewModel&) const = default;
};

ViewModel ViewOf(const FrameSession& session);

// Save's tip while the number box names another frame than the one shown.
std::wstring RetypedSaveTip(const std::wstring& saveName, const std::wstring& shownName);

}  // namespace zunar
