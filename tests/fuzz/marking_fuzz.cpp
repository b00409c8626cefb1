// Any sequence of pointer and key commands on the session and its circle
// editor: presses, moves and releases at any float position (off the frame,
// beyond any screen, not a number), the pointer lost, Escape, the marking
// keys, accepting a suggestion, undo and redo, and saves. Each command is one
// byte, a pointer command takes two floats after it. After every command the
// promises that the window relies on must hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "session/frame_session.h"
#include "session/memory_store.h"
#include "session/view_model.h"

namespace {

class FixedSuggester final : public zunar::Suggester {
public:
    std::optional<zunar::Suggestion> Suggest(const zunar::FrameData&,
                                             const std::optional<zunar::TrailerCircle>& prior) override {
        return zunar::Suggestion{prior.value_or(zunar::TrailerCircle{30, 20, 12}), 0.9, prior.has_value()};
    }
};

float NextFloat(const std::uint8_t*& data, const std::uint8_t* end) {
    float value = 0.0f;
    const std::size_t size = std::min<std::size_t>(sizeof value, static_cast<std::size_t>(end - data));
    std::memcpy(&value, data, size);
    data += size;
    return value;
}

void Check(bool promise) {
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zunar::testing::MemoryStore store;
    FixedSuggester suggester;
    zunar::FrameSession session(store, &suggester);
    session.StartIn(L"/series");
    zunar::FrameData frame{};
    frame[zunar::TrailerRadius] = 9;
    store.Put(L"/series/zunar001.bin", frame);
    store.Put(L"/series/zunar002.bin", zunar::FrameData{});
    session.Load();

    const zunar::AskUser yes = [](const std::wstring&) { return true; };
    const std::uint8_t* end = data + size;
    while (data < end) {
        const std::uint8_t command = *data++;
        switch (command % 16) {
            case 0: session.Press(NextFloat(data, end), NextFloat(data, end)); break;
            case 1: session.Move(NextFloat(data, end), NextFloat(data, end)); break;
            case 2: session.Release(NextFloat(data, end), NextFloat(data, end)); break;
            case 3: session.PointerLost(); break;
            case 4: session.Escape(); break;
            case 5: session.Nudge(static_cast<zunar::Nudge>((command >> 4) % 6)); break;
            case 6: session.MarkFirst(); break;
            case 7: session.AcceptSuggestion(); break;
            case 8: session.Undo(); break;
            case 9: session.Redo(); break;
            case 10: session.Save(yes); break;
            case 11: session.Step(command & 0x10 ? -1 : +1); break;
            case 12: session.ToggleSuggestions(); break;
            default: session.Move(static_cast<float>(command >> 4) * 7.0f, static_cast<float>(command & 7) * 9.0f);
        }
        const zunar::CircleEditor& editor = session.Editor();
        const zunar::TrailerCircle trailer = zunar::TrailerOf(session.Frame());
        // A drag leaves no circle in the frame; a marked one is the boxes' and stays on the frame.
        if (editor.Marking()) Check(trailer == zunar::TrailerCircle{});
        if (editor.CircleMarked() && !editor.Marking()) {
            Check(trailer.x < zunar::FrameWidth && trailer.y < zunar::FrameHeight);
            Check(editor.Boxes().radius == trailer.radius);
        }
        (void)zunar::ViewOf(session);
    }
    return 0;
}
