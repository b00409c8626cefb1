// The window under load and under random input: thousands of random
// gestures, a long soak, and the resources it holds before and after.
#include <gtest/gtest.h>

#include <random>

#include "window/form_fixture.h"
#include "window/resource_counts.h"

namespace zunar {
namespace {

using testing::PatternFrame;

class WindowRobustness : public testing::FormTest {
protected:
    void WriteFrame(const std::wstring& number, const FrameData& frame) {
        testing::WriteBytes(InputFileName(number), std::vector<unsigned char>(frame.begin(), frame.end()));
    }
};

// The three sample boxes (Y, U, V) as a move at `pointer` over `frame`
// leaves them, straight from the byte layout: Y at base + 1; the box "V"
// shows the pair's first chroma byte for an even column and the byte after
// Y for an odd one, "U" the other. Empty outside the frame.
std::array<std::wstring, 3> ReadoutTexts(const FrameData& frame, POINT pointer) {
    if (pointer.x < 0 || pointer.x >= 96 || pointer.y < 0 || pointer.y >= 72) return {};
    const std::size_t base = 192 * static_cast<std::size_t>(pointer.y) + 2 * static_cast<std::size_t>(pointer.x);
    const bool even = pointer.x % 2 == 0;
    const auto text = [](int value) { return L" " + std::to_wstring(value); };
    return {text(frame[base + 1]), text(frame[even ? base + 2 : base]), text(frame[even ? base : base + 2])};
}

// What the user must be able to rely on after any sequence of input. A
// circle the program marked has its centre on the frame; a loaded trailer is
// the file's own business. A load leaves the sample boxes as the last move
// set them.
void ExpectSound(const FormMain& form, const FrameData& frame, bool marked, bool saveEnabled,
                 const std::array<std::wstring, 3>& shown, const std::array<std::wstring, 3>& readout) {
    if (marked) {
        EXPECT_LT(frame[TrailerCentreX], FrameWidth);
        EXPECT_LT(frame[TrailerCentreY], FrameHeight);
    }
    EXPECT_EQ(::IsWindowEnabled(form.Control(IdCommandSave)) != 0, saveEnabled);
    EXPECT_EQ(shown, readout);
}

TEST_F(WindowRobustness, RandomGesturesLoadsAndSavesKeepTheWindowSound) {
    FrameData circled = PatternFrame(1);
    circled[TrailerRadius] = 30;
    WriteFrame(L"1", PatternFrame(0));
    WriteFrame(L"2", circled);
    testing::WriteBytes("zunar3.bin", std::vector<unsigned char>(500, 77));
    const std::wstring numbers[] = {L"1", L"2", L"3", L"404"};

    std::mt19937 random(20261213);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_XBUTTONDOWN};
    const UINT ups[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP, WM_XBUTTONUP};

    // The Save button's state follows from the events alone.
    bool saveEnabled = false;
    bool marked = true;  // the start-up frame's trailer is 0, 0, 0
    std::array<std::wstring, 3> readout;  // no move reported yet: boxes empty
    for (int step = 0; step < 4000; ++step) {
        const POINT at{pick(-400, 500), pick(-400, 400)};
        const bool inside = at.x >= 0 && at.x < FrameWidth && at.y >= 0 && at.y < FrameHeight;
        const int button = pick(0, 3);
        switch (pick(0, 9)) {
            case 0:
            case 1:
                Press(inside || pick(0, 1) ? at.x % FrameWidth : at.x, at.y % FrameHeight, downs[button],
                      MK_LBUTTON);
                if (Marking()) {
                    saveEnabled = false;
                    marked = true;
                }
                break;
            case 2:
            case 3:
            case 4:
            case 5: {
                const bool marking = Marking();
                Move(at.x, at.y, marking ? MK_LBUTTON : 0);
                readout = ReadoutTexts(Frame(), at);
                break;
            }
            case 6:
                if (Marking()) saveEnabled = true;
                Release(at.x, at.y, ups[button]);
                break;
            case 7:
                if (Marking()) saveEnabled = true;
                ::SetCapture(Control(IdCommandExit));  // another window takes the pointer
                ::ReleaseCapture();
                break;
            case 8: {
                // A click takes the pointer from the picture, which ends a gesture first.
                if (Marking()) saveEnabled = true;
                const std::wstring number = numbers[pick(0, 3)];
                SetText(IdTextFileName, number);
                Click(IdCommandLoad);
                if (number != L"404") {
                    saveEnabled = Frame()[TrailerRadius] == 0;
                    marked = false;
                }
                break;
            }
            default:
                if (Enabled(IdCommandSave)) Click(IdCommandSave);
                break;
        }
        SCOPED_TRACE(step);
        ExpectSound(form_, Frame(), marked, saveEnabled, {Text(IdTextY), Text(IdTextU), Text(IdTextV)}, readout);
        if (HasFailure()) return;
    }
}

// Nothing the program does again and again may hold on to a GDI object, a
// window or a handle.
TEST_F(WindowRobustness, ASoakOfDragsLoadsAndSavesLeaksNothing) {
    WriteFrame(L"001", PatternFrame(2));
    Click(IdCommandLoad);
    Press(48, 36);
    Move(50, 36);
    Release(50, 36);
    Click(IdCommandSave);
    const testing::ResourceCounts before = testing::CountResources();

    Press(48, 36);
    for (int i = 0; i < 100000; ++i) Move(48 + i % 300 - 100, 36 + i % 97 - 40);
    Release(60, 36);
    for (int i = 0; i < 1000; ++i) {
        Click(IdCommandLoad);
        Press(i % FrameWidth, i % FrameHeight);
        Release(48, 36);
        Click(IdCommandSave);
    }
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(testing::CountResources(), before);
}

}  // namespace
}  // namespace zunar
