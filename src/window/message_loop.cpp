#include "window/message_loop.h"

namespace zunar {

// While the window has work between messages, each message waiting is
// handled first, and the work goes on only when none is: input and painting
// never wait for more than one piece of it.
int RunMessageLoop(FormMain& form) {
    MSG message{};
    while (true) {
        if (form.HasWorkBetweenMessages()) {
            if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                form.DoWorkBetweenMessages();
                continue;
            }
            if (message.message == WM_QUIT) break;
        } else if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
            break;
        }
        if (form.TranslateKeyboard(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace zunar
