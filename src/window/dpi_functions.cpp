/*
 * Looks up the per-monitor DPI calls in user32 once, and gives DPI answers that use them when they
 * are present and the older system-wide calls otherwise. Each public function takes the table as
 * an argument, so the fallbacks can be reached with an empty DpiFunctions.
 */
#include "window/dpi_functions.h"

#include "display/gdi_objects.h"
#include "window/layout.h"
#include "window/library_functions.h"

namespace zunar {
namespace {

DpiFunctions LookUpDpiFunctions() {
    DpiFunctions functions;
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");  // loaded with every window program
    // Without the module every pointer stays null, and each caller takes its fallback.
    if (user32 == nullptr) return functions;
    LookUp(user32, "GetDpiForWindow", functions.getDpiForWindow);
    LookUp(user32, "AdjustWindowRectExForDpi", functions.adjustWindowRectExForDpi);
    LookUp(user32, "SystemParametersInfoForDpi", functions.systemParametersInfoForDpi);
    return functions;
}

int SystemDpi() {
    const WindowDc screen(nullptr);
    const int dpi = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    // A zero or negative answer is replaced by BaseDpi.
    return dpi > 0 ? dpi : BaseDpi;
}

}  // namespace

const DpiFunctions& SystemDpiFunctions() {
    // A function-local static, looked up on first use and kept for the rest of the run.
    static const DpiFunctions functions = LookUpDpiFunctions();
    return functions;
}

int WindowDpi(HWND window, const DpiFunctions& functions) {
    if (functions.getDpiForWindow != nullptr) {
        const UINT dpi = functions.getDpiForWindow(window);
        // A 0 answer gives no DPI for that window, so the system DPI is used instead.
        if (dpi != 0) return static_cast<int>(dpi);
    }
    return SystemDpi();
}

RECT WindowRectForClient(RECT client, DWORD style, DWORD exStyle, int dpi, const DpiFunctions& functions) {
    if (functions.adjustWindowRectExForDpi == nullptr ||
        !functions.adjustWindowRectExForDpi(&client, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        ::AdjustWindowRectEx(&client, style, FALSE, exStyle);
    }
    return client;
}

LOGFONTW MessageFontAt96(const DpiFunctions& functions) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (functions.systemParametersInfoForDpi != nullptr &&
        functions.systemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, BaseDpi)) {
        return metrics.lfMessageFont;
    }
    // Without the call the metrics come at the system DPI; taken back to 96.
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // Scales the height back from the system DPI: -18 at 144 DPI becomes -12.
    font.lfHeight = ::MulDiv(font.lfHeight, BaseDpi, SystemDpi());
    return font;
}

}  // namespace zunar
