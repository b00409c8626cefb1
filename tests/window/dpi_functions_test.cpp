// Where Windows lacks the per-monitor DPI calls (before 10 version 1607), the
// system DPI stands in and the window comes out as it would with them at that
// DPI. The test display runs at 96 DPI.
#include "window/dpi_functions.h"

#include <gtest/gtest.h>

#include "window/form_fixture.h"

namespace zunar {
namespace {

constexpr DpiFunctions Missing{};

TEST(DpiFunctions, AreLookedUpWhereTheSystemHasThem) {
    const DpiFunctions& found = SystemDpiFunctions();
    EXPECT_NE(found.getDpiForWindow, nullptr);
    EXPECT_NE(found.adjustWindowRectExForDpi, nullptr);
    EXPECT_NE(found.systemParametersInfoForDpi, nullptr);
}

using DpiFallback = testing::FormTest;

TEST_F(DpiFallback, WithoutThemTheSystemDpiSizesTheWindowAsTheyWould) {
    EXPECT_EQ(WindowDpi(form_.Hwnd(), Missing), 96);
    EXPECT_EQ(WindowDpi(form_.Hwnd()), 96);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT client{};
    ::GetClientRect(form_.Hwnd(), &client);
    const RECT without = WindowRectForClient(client, style, 0, 96, Missing);
    const RECT with = WindowRectForClient(client, style, 0, 96);
    EXPECT_EQ(without.right - without.left, with.right - with.left);
    EXPECT_EQ(without.bottom - without.top, with.bottom - with.top);
    EXPECT_GT(without.bottom - without.top, client.bottom) << "a caption above the client area";
    RECT window{};
    ::GetWindowRect(form_.Hwnd(), &window);
    EXPECT_EQ(window.right - window.left, without.right - without.left);
    EXPECT_EQ(window.bottom - window.top, without.bottom - without.top);
}

TEST(DpiFunctions, WithoutThemTheMessageFontIsTheSystemsAt96Dpi) {
    const LOGFONTW without = MessageFontAt96(Missing);
    const LOGFONTW with = MessageFontAt96();
    EXPECT_EQ(without.lfHeight, with.lfHeight);
    EXPECT_STREQ(without.lfFaceName, with.lfFaceName);
    EXPECT_NE(without.lfHeight, 0);
}

}  // namespace
}  // namespace zunar
