// A real FormMain in the test process, driven by real window messages, with
// the messages it would show collected instead of blocking in a box.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <initializer_list>
#include <string>
#include <vector>

#include "display/api_bitmap.h"
#include "frame/frame_file_names.h"
#include "session/disk_frame_store.h"
#include "session/finder_suggester.h"
#include "session/frame_session.h"
#include "support/bitmap_pixels.h"
#include "support/temp_folder.h"
#include "window/form_main.h"
#include "window/settings_store.h"

namespace zunar::testing {

// The program's own circle finder, unless a test scripts the answers.
class TestSuggester final : public Suggester {
public:
    using Script = std::function<std::optional<TrailerCircle>(const FrameData&, const std::optional<TrailerCircle>&)>;
    Script script;

    std::optional<Suggestion> Suggest(const FrameData& frame, const std::optional<TrailerCircle>& prior) override {
        if (!script) return finder_.Suggest(frame, prior);
        const std::optional<TrailerCircle> circle = script(frame, prior);
        if (!circle) return std::nullopt;
        return Suggestion{*circle, 0.9, false};
    }

private:
    FinderSuggester finder_;
};

struct ShownNotice {
    FormMain::Notice kind;
    std::wstring text;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey().c_str());  // every test starts as a first run
        ASSERT_TRUE(form_.Create());
        form_.SetNoticeSink([this](FormMain::Notice kind, const std::wstring& text) {
            notices_.push_back({kind, text});
        });
        form_.SetQuestionSink([this](const std::wstring& question) {
            questions_.push_back(question);
            return answer_;
        });
        form_.Show(SW_SHOW);
    }

    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey().c_str()); }

    // Where the window under test remembers its settings: a key of this test
    // run's own, never the user's.
    static std::wstring SettingsKey() {
        return L"Software\\Zunar\\H8 Suite Tests\\" + std::to_wstring(::GetCurrentProcessId()) + L"-form";
    }

    HWND Control(ControlId id) const { return form_.Control(id); }
    const FrameData& Frame() const { return session_.Frame(); }
    bool Marking() const { return session_.Editor().Marking(); }
    std::uint8_t Radius() const { return session_.Editor().Radius(); }
    // Where the status area under the controls ends, `margin` pixels under its
    // text: the bottom of the window's client area.
    int StatusAreaBottom(int margin) const {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(form_.Hwnd(), IdStatusBar), &r);
        ::MapWindowPoints(HWND_DESKTOP, form_.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r.bottom + margin;
    }
    // What the status area shows: its own window text, as screen readers read it.
    std::wstring StatusBarText() const {
        const HWND status = ::GetDlgItem(form_.Hwnd(), IdStatusBar);
        std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(status)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(::GetWindowTextW(status, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    HWND Picture() { return form_.Picture().Hwnd(); }

    std::wstring Text(ControlId id) const {
        wchar_t text[256] = {};
        ::GetWindowTextW(Control(id), text, 256);
        return text;
    }
    void SetText(ControlId id, const std::wstring& text) { ::SetWindowTextW(Control(id), text.c_str()); }
    bool Enabled(ControlId id) const { return ::IsWindowEnabled(Control(id)) != 0; }

    // A click as the button itself reports it.
    void Click(ControlId id) { ::SendMessageW(Control(id), BM_CLICK, 0, 0); }

    void LoadFrame(const std::wstring& number, const FrameData& frame) {
        WriteBytes(InputFileName(number), std::vector<unsigned char>(frame.begin(), frame.end()));
        SetText(IdTextFileName, number);
        Click(IdCommandLoad);
    }

    // Pointer messages in the picture's client pixels.
    static LPARAM At(int x, int y) {
        return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
    }
    void Press(int x, int y, UINT message = WM_LBUTTONDOWN, WPARAM buttons = MK_LBUTTON) {
        ::SendMessageW(Picture(), message, buttons, At(x, y));
    }
    void Move(int x, int y, WPARAM buttons = MK_LBUTTON) { ::SendMessageW(Picture(), WM_MOUSEMOVE, buttons, At(x, y)); }
    void Release(int x, int y, UINT message = WM_LBUTTONUP) { ::SendMessageW(Picture(), message, 0, At(x, y)); }

    // The picture's persistent image, read back as the display layer sees it.
    std::vector<PixelQuad> PictureImage() {
        std::vector<PixelQuad> pixels;
        EXPECT_EQ(GetBitmapPixels(form_.Picture().Surface(), pixels), static_cast<int>(PicturePixels));
        return pixels;
    }
    static Colour ColourAt(const std::vector<PixelQuad>& image, int x, int y) {
        const PixelQuad& p = image[PixelIndex(x, y)];
        return Colour{p.red, p.green, p.blue};
    }

    // What the system sends the window as the pointer moves over it, before
    // each move itself; the window makes its tips the first time.
    void PointerComesOver() const {
        ::SendMessageW(form_.Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form_.Hwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }

    // The tooltip window that holds `id`'s tip, once the pointer has been
    // over the window; the status bar keeps a tooltip window of its own.
    HWND ToolTipsOf(ControlId id) const {
        PointerComesOver();
        return FindToolTipsOf(id);
    }
    HWND FindToolTipsOf(ControlId id) const {
        struct Search {
            HWND form;
            HWND control;
            HWND found;
        } search{form_.Hwnd(), Control(id), nullptr};
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(data);
                wchar_t name[64] = {};
                ::GetClassNameW(window, name, 64);
                if (std::wstring(name) != TOOLTIPS_CLASSW) return TRUE;
                TOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                tool.hwnd = s.form;
                tool.uId = reinterpret_cast<UINT_PTR>(s.control);
                if (!::SendMessageW(window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return TRUE;
                s.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    // The tip the control itself shows; empty when it has none.
    std::wstring ToolTipText(ControlId id) const {
        const HWND tips = ToolTipsOf(id);
        if (tips == nullptr) return L"";
        wchar_t text[512] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = form_.Hwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(Control(id));
        tool.lpszText = text;
        ::SendMessageW(tips, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        return text;
    }

    TempFolder folder_;
    DiskFrameStore store_;
    TestSuggester suggester_;
    FrameSession session_{store_, &suggester_};
    SettingsStore settings_{SettingsKey()};
    FormMain form_{::GetModuleHandleW(nullptr), session_, settings_};
    std::vector<ShownNotice> notices_;
    std::vector<std::wstring> questions_;  // asked of the user, answered with answer_
    bool answer_ = true;
};

inline constexpr Colour Magenta{255, 0, 255};

enum Modifiers : unsigned { None = 0, Shift = 1, Ctrl = 2 };

// Holds Shift and Ctrl down in this thread's key state for as long as it lives.
class HeldModifiers {
public:
    explicit HeldModifiers(unsigned modifiers) {
        ::GetKeyboardState(saved_.data());
        std::array<BYTE, 256> state = saved_;
        const auto hold = [&state](std::initializer_list<int> keys, bool down) {
            for (const int key : keys) state[key] = down ? 0x80 : 0;
        };
        hold({VK_SHIFT, VK_LSHIFT}, (modifiers & Shift) != 0);
        hold({VK_CONTROL, VK_LCONTROL}, (modifiers & Ctrl) != 0);
        ::SetKeyboardState(state.data());
    }
    ~HeldModifiers() { ::SetKeyboardState(saved_.data()); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    std::array<BYTE, 256> saved_{};
};


}  // namespace zunar::testing
