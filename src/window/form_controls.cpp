#include "window/form_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "display/gdi_objects.h"

namespace zunar {
namespace {

constexpr bool IsTableControl(ControlId id) {
    return id >= IdPictureZunar && id < IdPictureZunar + static_cast<int>(ControlTable.size());
}
constexpr std::size_t IndexOf(ControlId id) { return static_cast<std::size_t>(id - IdPictureZunar); }

// The table's ids run on from IdPictureZunar without a gap, so each indexes its own control.
constexpr bool TableIdsAreIndexes() {
    std::array<bool, ControlTable.size()> seen{};
    for (const ControlSpec& entry : ControlTable) {
        if (!IsTableControl(entry.id) || seen[IndexOf(entry.id)]) return false;
        seen[IndexOf(entry.id)] = true;
    }
    return true;
}
static_assert(TableIdsAreIndexes());

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassFor(const ControlSpec& entry) {
    switch (entry.kind) {
        case ControlKind::Text:
            return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
        case ControlKind::Label:
        case ControlKind::Picture:
            break;
    }
    return {L"STATIC", SS_LEFT, 0};
}

void Place(HWND control, const RECT& r) {
    ::SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void FormControls::Create(HWND form, HINSTANCE instance, PictureZunar& picture, int scaleDpi) {
    form_ = form;
    fonts_ = CreateFontSet(scaleDpi);
    for (const ControlSpec& entry : ControlTable) {
        const RECT r = ScaledRect(entry, scaleDpi);
        HWND& slot = controls_[IndexOf(entry.id)];
        if (entry.kind == ControlKind::Picture) {
            picture.Create(form, entry.id, entry.text, instance);
            picture.Place(r.left, r.top, scaleDpi);
            slot = picture.Hwnd();
            continue;
        }
        const ControlClass control = ClassFor(entry);
        slot = ::CreateWindowExW(control.exStyle, control.name, entry.text, WS_CHILD | WS_VISIBLE | control.style,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, form,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
        ::SendMessageW(slot, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(entry)), FALSE);
    }
    CreateStatusBar(form, instance, scaleDpi);
}

// The status area is a text that wraps onto as many lines as it needs, so
// that all of it is read on the screen, and whose window text is all of it
// for screen readers. It notifies, so that its tooltip sees the pointer.
void FormControls::CreateStatusBar(HWND form, HINSTANCE instance, int scaleDpi) {
    const RECT r = StatusTextRect(scaleDpi, Scale(StatusBarHeight96, scaleDpi));
    statusBar_ = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL |
                                                          SS_NOTIFY,
                                   r.left, r.top, r.right - r.left, r.bottom - r.top, form,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdStatusBar)), instance, nullptr);
    ::SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.message.Get()), FALSE);
}

// The text is measured as the control wraps it: at word breaks, and inside a
// word longer than the line (a folder's path).
int FormControls::StatusHeightFor(const std::wstring& text, int scaleDpi) const {
    const int smallest = Scale(StatusBarHeight96, scaleDpi);
    const RECT line = StatusTextRect(scaleDpi, smallest);
    RECT measured{0, 0, line.right - line.left, 0};
    {
        const WindowDc dc(statusBar_);
        const ScopedSelect font(dc.Get(), fonts_.message.Get());
        ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &measured,
                    DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    }
    return std::max<int>(smallest, measured.bottom + 2 * Scale(StatusMargin96, scaleDpi));
}

void FormControls::PlaceStatus(int scaleDpi, int height) {
    Place(statusBar_, StatusTextRect(scaleDpi, height));
    ::InvalidateRect(statusBar_, nullptr, TRUE);
}

void FormControls::Layout(PictureZunar& picture, int scaleDpi) {
    // The old fonts live until every control has its new one.
    const FontSet oldFonts = std::exchange(fonts_, CreateFontSet(scaleDpi));
    for (const ControlSpec& entry : ControlTable) {
        const RECT r = ScaledRect(entry, scaleDpi);
        if (entry.kind == ControlKind::Picture) {
            picture.Place(r.left, r.top, scaleDpi);
            continue;
        }
        const HWND control = Get(entry.id);
        Place(control, r);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(entry)), TRUE);
    }
    ::SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.message.Get()), FALSE);
}

HWND FormControls::Get(ControlId id) const {
    return IsTableControl(id) ? controls_[IndexOf(id)] : ::GetDlgItem(form_, id);
}

HFONT FormControls::FontOf(const ControlSpec& entry) const {
    return entry.font == ControlFont::FileName ? fonts_.fileName.Get()
           : entry.font == ControlFont::Label  ? fonts_.label.Get()
                                              : fonts_.message.Get();
}

}  // namespace zunar
