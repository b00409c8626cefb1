// A grey Save says why it is grey. A disabled button gets no mouse input, so
// its tip is a tool on the window over the button's rectangle, which follows
// the button through every DPI and zoom.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "window/form_fixture.h"

namespace zunar {
namespace {

class SaveToolTip : public testing::FormTest {
protected:
    HWND Tips() const { return ToolTipsOf(IdCommandSave); }

    struct Tool {
        UINT flags;
        RECT rect;
        std::wstring text;
    };
    // The tool on the window itself (not on a control) that a point of the
    // window's client area falls in, as the tooltip finds it.
    std::optional<Tool> ToolOnTheWindowAt(POINT at) {
        wchar_t text[512] = {};
        TTHITTESTINFOW hit{};
        hit.hwnd = form_.Hwnd();
        hit.pt = at;
        hit.ti.cbSize = sizeof hit.ti;
        hit.ti.lpszText = text;
        if (!::SendMessageW(Tips(), TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return std::nullopt;
        return Tool{hit.ti.uFlags, hit.ti.rect, text};
    }
    POINT Centre(ControlId id) {
        RECT r{};
        ::GetWindowRect(Control(id), &r);
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ScreenToClient(form_.Hwnd(), &centre);
        return centre;
    }
};

TEST_F(SaveToolTip, TheGreySaveSaysACircledFrameCanBeSavedOnceANewCircleIsMarked) {
    ASSERT_NE(Tips(), nullptr);
    ASSERT_FALSE(Enabled(IdCommandSave));
    const std::optional<Tool> tool = ToolOnTheWindowAt(POINT{192, 108});
    ASSERT_TRUE(tool.has_value());
    EXPECT_EQ(tool->flags & TTF_IDISHWND, 0u) << "a tool by rectangle";
    EXPECT_NE(tool->flags & TTF_SUBCLASS, 0u) << "it sees the window's own mouse messages";
    EXPECT_EQ(tool->rect.left, 160);
    EXPECT_EQ(tool->rect.top, 96);
    EXPECT_EQ(tool->rect.right, 225);
    EXPECT_EQ(tool->rect.bottom, 121);
    EXPECT_NE(tool->text.find(L"carries a circle can be saved once a new circle is marked"), std::wstring::npos)
        << ::testing::PrintToString(tool->text);
    EXPECT_FALSE(ToolOnTheWindowAt(POINT{112, 108}).has_value()) << "Load needs no such tool: it is never grey";
    EXPECT_FALSE(ToolOnTheWindowAt(POINT{150, 108}).has_value()) << "between the buttons";
}

// Tips show only for the pointer, so a start-up does not make them; the
// first time the pointer comes over the window does, once.
TEST_F(SaveToolTip, TheTipsAreMadeWhenThePointerFirstComesOverTheWindow) {
    EXPECT_EQ(FindToolTipsOf(IdCommandLoad), nullptr);
    PointerComesOver();
    const HWND tips = FindToolTipsOf(IdCommandLoad);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(::GetWindow(tips, GW_OWNER), form_.Hwnd());
    PointerComesOver();
    EXPECT_EQ(FindToolTipsOf(IdCommandLoad), tips) << "made once";
    EXPECT_EQ(ToolTipsOf(IdTextV), tips) << "one tooltip window for every control";
}

TEST_F(SaveToolTip, FollowsSaveThroughDpiAndZoom) {
    struct Case {
        int dpi, zoomSteps;
        RECT want;  // Save's rectangle on the window's client area
    };
    const Case cases[] = {{192, 0, {320, 192, 450, 242}}, {120, 0, {200, 120, 281, 151}},
                          {144, 1, {480, 288, 675, 363}}, {96, 0, {160, 96, 225, 121}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        RECT window{};
        ::GetWindowRect(form_.Hwnd(), &window);
        ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomReset, 1), 0);
        ::SendMessageW(form_.Hwnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&window));
        for (int i = 0; i < c.zoomSteps; ++i) ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyZoomIn, 1), 0);
        const std::optional<Tool> tool = ToolOnTheWindowAt(Centre(IdCommandSave));
        ASSERT_TRUE(tool.has_value());
        EXPECT_EQ(tool->rect.left, c.want.left);
        EXPECT_EQ(tool->rect.top, c.want.top);
        EXPECT_EQ(tool->rect.right, c.want.right);
        EXPECT_EQ(tool->rect.bottom, c.want.bottom);
    }
}

// An enabled Save takes the pointer itself; its own tool names its key.
TEST_F(SaveToolTip, TheEnabledSaveNamesItsKey) {
    LoadFrame(L"001", testing::PatternFrame(1));
    ASSERT_TRUE(Enabled(IdCommandSave));
    const std::wstring text = ToolTipText(IdCommandSave);
    EXPECT_EQ(text.rfind(L"Save the frame with its circle (Ctrl+S", 0), 0u) << ::testing::PrintToString(text);
}

}  // namespace
}  // namespace zunar
