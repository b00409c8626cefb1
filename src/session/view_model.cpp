/*
 * Builds the whole ViewModel afresh from the session and its circle editor on each call, so the
 * window's state follows from the session alone. The status line and Save's retyped tip both come
 * from one StatusFacts, taken once.
 */
#include "session/view_model.h"

#include "frame/frame_file.h"
#include "session/circle_marking.h"

namespace zunar {
namespace {

// An absent number leaves the box empty rather than showing a zero.
std::wstring OptionalBoxText(const std::optional<long>& number) { return number ? BoxText(*number) : std::wstring(); }

constexpr const wchar_t* SaveGreyReason =
    L"Save is grey until there is a circle to save: a frame that already carries a circle can be saved once a "
    L"new circle is marked on the picture (press at the centre, drag out the radius, release).";

}  // namespace

std::wstring RetypedSaveTip(const std::wstring& saveName, const std::wstring& shownName) {
    return L"Save the frame shown (" + shownName + L") with its circle as " + saveName +
           L" (Ctrl+S). The number box names another frame: Load opens it.";
}

ViewModel ViewOf(const FrameSession& session) {
    ViewModel view;
    view.numberBox = session.TypedNumber();
    // The box captioned "V" shows Cb and the one captioned "U" shows Cr, as
    // users of the stored frames have always read them.
    if (const std::optional<Samples>& samples = session.Readout()) {
        view.textY = BoxText(samples->y);
        view.textU = BoxText(samples->cr);
        view.textV = BoxText(samples->cb);
    }
    // The circle boxes, Save's state, marking and the overlays all come from the one editor the
    // session holds.
    const CircleEditor& editor = session.Editor();
    view.textCircleX = OptionalBoxText(editor.Boxes().circleX);
    view.textCircleY = OptionalBoxText(editor.Boxes().circleY);
    view.textR = OptionalBoxText(editor.Boxes().radius);
    view.loadEnabled = !session.Reading();
    view.saveEnabled = editor.SaveEnabled();
    view.saveGreyTip = SaveGreyReason;
    view.focus = session.Focus();
    view.marking = editor.Marking();
    const StatusFacts facts = session.Status();
    view.status = StatusText(facts);
    // Otherwise saveTip stays empty, which asks for Save's usual tip.
    if (facts.retyped && facts.shown) view.saveTip = RetypedSaveTip(facts.retyped->saveName, *facts.shown);
    view.picture.shown = session.PictureShown();
    view.picture.imageVersion = session.ImageVersion();
    // Until the picture has been handed a frame, its overlays stay an empty list.
    if (view.picture.shown) view.picture.overlays = editor.Overlays();
    return view;
}

}  // namespace zunar
