// Cancelling, undoing and fine-tuning a circle from the keyboard, through
// real key messages as the message loop meets them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::Magenta;
using testing::PatternFrame;

using testing::HeldModifiers;
using testing::Modifiers;
using enum testing::Modifiers;

// Everything a marking shows or saves.
struct Shown {
    // The frame's three trailer bytes: centre x, centre y and radius.
    std::array<std::uint8_t, 3> trailer;
    // The form's radius value, kept apart from the trailer, so both must agree.
    std::uint8_t radius;
    // Text of the x, y and radius boxes, compared with their leading space.
    std::wstring x, y, r;
    bool saveEnabled;
    std::wstring status;
    std::vector<PixelQuad> picture;

    // Pictures are compared on red, green and blue only, so other PixelQuad members never make two
    // states differ. The two-range std::equal also treats pictures of different sizes as unequal.
    bool operator==(const Shown& other) const {
        return trailer == other.trailer && radius == other.radius && x == other.x && y == other.y &&
               r == other.r && saveEnabled == other.saveEnabled && status == other.status &&
               std::equal(picture.begin(), picture.end(), other.picture.begin(), other.picture.end(),
                          [](const PixelQuad& a, const PixelQuad& b) {
                              return a.red == b.red && a.green == b.green && a.blue == b.blue;
                          });
    }
};

// Gives gtest a readable failure message. Each wide character is cast to char, which keeps ASCII
// text intact; the picture is not printed.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    const auto narrow = [](const std::wstring& w) { return std::string(w.begin(), w.end()); };
    return out << "trailer " << int{s.trailer[0]} << "," << int{s.trailer[1]} << "," << int{s.trailer[2]}
               << " radius " << int{s.radius} << " boxes '" << narrow(s.x) << "' '" << narrow(s.y) << "' '"
               << narrow(s.r) << "' save " << s.saveEnabled << " status '" << narrow(s.status) << "'";
}

class MarkingKeys : public testing::FormTest {
protected:
    // If the base SetUp failed fatally, loading is skipped. Otherwise frame 001 is loaded from
    // PatternFrame(21) and the picture gets focus, so keys reach it.
    void SetUp() override {
        FormTest::SetUp();
        if (HasFatalFailure()) return;
        frame_ = PatternFrame(21);
        LoadFrame(L"001", frame_);
        ::SetFocus(Picture());
    }

    // A key pressed on `target` as the message loop meets it, with whatever
    // it posts (the characters a text box reads) handled before it returns.
    void Key(HWND target, UINT key, unsigned modifiers = None) {
        const HeldModifiers held(modifiers);
        MSG message{target, WM_KEYDOWN, key, 1, 0, {}};
        // What TranslateMessage posts, such as the WM_CHAR a text box reads, is drained right
        // after. Every effect of the key is therefore visible when Key returns.
        Deliver(message);
        MSG posted{};
        while (::PeekMessageW(&posted, nullptr, 0, 0, PM_REMOVE)) Deliver(posted);
    }
    void Deliver(MSG& message) {
        // The form's TranslateKeyboard sees each message first; only messages it leaves go through
        // TranslateMessage and DispatchMessageW.
        if (form_.TranslateKeyboard(message)) return;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    void PictureKey(UINT key, unsigned modifiers = None) { Key(Picture(), key, modifiers); }

    std::array<std::uint8_t, 3> Trailer() const {
        const FrameData& f = Frame();
        return {f[TrailerCentreX], f[TrailerCentreY], f[TrailerRadius]};
    }
    // Captures everything one marking step can change, so a single == checks that a whole state
    // came back.
    Shown Now() {
        return Shown{Trailer(), Radius(), Text(IdTextCircleX), Text(IdTextCircleY), Text(IdTextR),
                     Enabled(IdCommandSave), StatusBarText(), PictureImage()};
    }

    // The left, right, top and bottom points of the circle. For 47, 35, 6 these are (41, 35), (53,
    // 35), (47, 29) and (47, 41).
    static std::array<POINT, 4> ExtremePoints(int x, int y, int r) {
        return {POINT{x - r, y}, POINT{x + r, y}, POINT{x, y - r}, POINT{x, y + r}};
    }
    // Only the four extreme points are checked. Points outside the frame are skipped, so circles
    // at an edge can still be checked.
    void ExpectCircle(int x, int y, int r) {
        const auto image = PictureImage();
        for (const POINT p : ExtremePoints(x, y, r)) {
            if (!IsInsideFrame(p.x, p.y)) continue;
            EXPECT_EQ(ColourAt(image, p.x, p.y), Magenta) << "circle " << x << "," << y << " r " << r;
        }
    }
    // The picture shows the loaded frame and nothing else.
    void ExpectPlainFrame(const std::vector<PixelQuad>& loaded) {
        // Every other field is set alike on both sides, so the comparison comes down to the
        // picture pixels.
        EXPECT_TRUE((Shown{{}, 0, L"", L"", L"", false, L"", PictureImage()} ==
                     Shown{{}, 0, L"", L"", L"", false, L"", loaded}));
    }

    // The pattern loaded as frame 001 in SetUp, reloaded by tests that need a fresh start.
    FrameData frame_{};
};

// ---- Escape ----

TEST_F(MarkingKeys, EscapeDuringADragPutsEverythingBackAsBeforeThePress) {
    // A frame whose trailer already holds 30, 20, 9, used by the load case below.
    FrameData circled = PatternFrame(22);
    circled[TrailerCentreX] = 30;
    circled[TrailerCentreY] = 20;
    circled[TrailerRadius] = 9;
    struct Case {
        const char* name;
        std::function<void()> before;  // from a fresh load of frame 001
        std::function<void()> drag;    // the press, and moves, then Escape
        bool inNumberBox;              // the keyboard moved to the number box during the drag
    };
    // Seven starting states, each followed by a drag that Escape must fully undo.
    const Case cases[] = {
        {"right after the press", [] {}, [this] { Press(40, 30); }, false},
        {"after moves", [] {}, [this] { Press(40, 30); Move(45, 30); Move(52, 35); }, false},
        {"after moves, with the number box focused", [] {}, [this] { Press(40, 30); Move(52, 35); }, true},
        {"with a circle fixed before",
         [this] { Press(20, 20); Release(25, 20); },
         [this] { Press(60, 40); Move(70, 40); Move(71, 44); }, false},
        {"with a circle marked by keys",
         [this] { PictureKey(VK_SPACE); PictureKey(VK_UP, Shift); PictureKey(VK_UP, Shift); },
         [this] { Press(10, 10); Move(20, 10); }, false},
        {"after a load of a circled frame", [this, &circled] { LoadFrame(L"002", circled); },
         [this] { Press(60, 40); Move(66, 48); }, false},
        {"after idle moves", [this] { Press(20, 20); Release(25, 20); Move(3, 4, 0); },
         [this] { Press(60, 40); Move(61, 40); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh load of 001 with the picture focused, so earlier cases
        // leave nothing behind.
        LoadFrame(L"001", frame_);
        ::SetFocus(Picture());
        c.before();
        // The snapshot is taken after the case's own setup and before its press.
        const Shown before = Now();
        c.drag();
        // Escape only means something during a live drag with the pointer captured by the picture,
        // so the case stops if either is missing.
        ASSERT_TRUE(Marking());
        ASSERT_EQ(::GetCapture(), Picture());
        if (c.inNumberBox) {
            // Escape is one route, the dialog keys' Cancel, whichever control has the keyboard.
            ::SetFocus(Control(IdTextFileName));
            Key(Control(IdTextFileName), VK_ESCAPE);
        } else {
            PictureKey(VK_ESCAPE);
        }
        EXPECT_FALSE(Marking());
        EXPECT_EQ(::GetCapture(), nullptr) << "the pointer is let go";
        // Trailer, boxes, Save, status and every pixel must match the state before the press.
        EXPECT_EQ(Now(), before);
        Release(80, 60);
        EXPECT_EQ(Now(), before) << "the release that follows does nothing";
        // A following idle move must not restart marking either.
        Move(81, 60, 0);
        EXPECT_EQ(Trailer(), before.trailer);
    }
    // No case may have raised a notice.
    EXPECT_TRUE(notices_.empty());
}

TEST_F(MarkingKeys, AfterEscapeTheKeysWorkOnTheCircleFixedBefore) {
    // The fixed circle is 20, 20 with radius 5; the drag at 60, 40 is then escaped.
    Press(20, 20);
    Release(25, 20);
    Press(60, 40);
    Move(70, 40);
    PictureKey(VK_ESCAPE);
    PictureKey(VK_RIGHT);
    // Right moves the centre's x from 20 to 21.
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{21, 20, 5})) << "the centre is the one before the press";
    PictureKey(VK_ESCAPE);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{21, 20, 5})) << "Escape without a drag changes nothing";
}

// A load in the middle of a drag (Page Down) is a new start: Escape then
// goes back to the frame just loaded, never to the trailer of the one before.
TEST_F(MarkingKeys, EscapeAfterALoadDuringADragKeepsTheNewFrame) {
    // Frame 002 on disk carries the circle 30, 20, 9, so the later checks can tell it from the
    // marking made on 001.
    FrameData next = PatternFrame(25);
    next[TrailerCentreX] = 30;
    next[TrailerCentreY] = 20;
    next[TrailerRadius] = 9;
    testing::WriteBytes(InputFileName(L"002"), std::vector<unsigned char>(next.begin(), next.end()));
    Press(40, 30);
    Release(50, 30);
    Press(60, 40);
    Move(66, 40);
    // Page Down loads the next number, 002, while the drag is still live.
    PictureKey(VK_NEXT);
    ASSERT_EQ(Text(IdTextFileName), L"002");
    PictureKey(VK_ESCAPE);
    EXPECT_FALSE(Marking());
    EXPECT_EQ(Frame(), next);
    EXPECT_FALSE(Enabled(IdCommandSave)) << "the loaded frame carries a circle";
    // Undo has nothing to reach because the history began with the load of 002.
    PictureKey('Z', Ctrl);
    EXPECT_EQ(Frame(), next) << "the history began with the load";
}

// ---- Undo and redo ----

TEST_F(MarkingKeys, UndoAndRedoStepThroughReleasesAndKeyChangesBackToTheLoad) {
    FrameData circled = PatternFrame(23);
    circled[TrailerCentreX] = 30;
    circled[TrailerCentreY] = 20;
    circled[TrailerRadius] = 9;
    LoadFrame(L"003", circled);
    ::SetFocus(Picture());
    // steps[0] is the state just after the load; each marking below appends the state it leaves.
    std::vector<Shown> steps{Now()};
    ASSERT_FALSE(steps[0].saveEnabled);
    // Worked values: press 40, 30 and release 52, 35 give radius 13 (a 12 by 5 offset). Right
    // moves x to 41. Shift+Up gives radius 14. Press 10, 10 and release 13, 14 give radius 5 (3 by
    // 4). Down moves y to 11.
    const std::function<void()> markings[] = {
        [this] { Press(40, 30); Release(52, 35); },
        [this] { PictureKey(VK_RIGHT); },
        [this] { PictureKey(VK_UP, Shift); },
        [this] { Press(10, 10); Release(13, 14); },
        [this] { PictureKey(VK_DOWN); },
    };
    for (const auto& mark : markings) {
        mark();
        steps.push_back(Now());
    }
    ASSERT_EQ(steps[1].trailer, (std::array<std::uint8_t, 3>{40, 30, 13}));
    ASSERT_EQ(steps[2].trailer, (std::array<std::uint8_t, 3>{41, 30, 13}));
    ASSERT_EQ(steps[3].trailer, (std::array<std::uint8_t, 3>{41, 30, 14}));
    ASSERT_EQ(steps[4].trailer, (std::array<std::uint8_t, 3>{10, 10, 5}));
    ASSERT_EQ(steps[5].trailer, (std::array<std::uint8_t, 3>{10, 11, 5}));

    // Five undos walk back through steps 4 to 0 in order.
    for (int i = 4; i >= 0; --i) {
        PictureKey('Z', Ctrl);
        EXPECT_EQ(Now(), steps[i]) << "undone to step " << i;
    }
    PictureKey('Z', Ctrl);
    EXPECT_EQ(Now(), steps[0]) << "nothing before the load";
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{30, 20, 9})) << "the loaded circle is back";
    for (int i = 1; i <= 5; ++i) {
        // Odd steps are redone with Ctrl+Shift+Z and even ones with Ctrl+Y, so both redo keys are
        // covered.
        PictureKey(i % 2 == 0 ? 'Y' : 'Z', i % 2 == 0 ? Ctrl : Ctrl | Shift);
        EXPECT_EQ(Now(), steps[i]) << "redone to step " << i;
    }
    PictureKey('Y', Ctrl);
    EXPECT_EQ(Now(), steps[5]) << "nothing more to redo";

    // A new marking after an undo: what was undone cannot come back.
    PictureKey('Z', Ctrl);
    // Two undos reach steps[3], 41, 30, 14.
    PictureKey('Z', Ctrl);
    // Left then gives 40, 30, 14; the new step drops steps 4 and 5 from redo.
    PictureKey(VK_LEFT);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{40, 30, 14}));
    const Shown afterLeft = Now();
    PictureKey('Y', Ctrl);
    EXPECT_EQ(Now(), afterLeft);
    PictureKey('Z', Ctrl);
    // One undo goes back to steps[3], the state before Left.
    EXPECT_EQ(Now(), steps[3]);
}

// Another folder is another series: what was marked in the old one can be
// neither undone onto the empty frame nor moved by the keys.
TEST_F(MarkingKeys, AnotherFolderStartsANewHistory) {
    Press(40, 30);
    Release(52, 35);
    // A 12 by 5 drag from 40, 30 marks radius 13.
    ASSERT_EQ(Trailer(), (std::array<std::uint8_t, 3>{40, 30, 13}));
    const std::filesystem::path other = std::filesystem::current_path() / "other";
    std::filesystem::create_directory(other);
    // Opening a folder rather than a file leaves an empty frame whose trailer is 0, 0, 0.
    form_.OpenPath(other.wstring());
    ::SetFocus(Picture());
    const Shown started = Now();
    ASSERT_EQ(started.trailer, (std::array<std::uint8_t, 3>{0, 0, 0}));
    // Undo, a nudge and a radius change all must leave the started state untouched.
    PictureKey('Z', Ctrl);
    PictureKey(VK_RIGHT);
    PictureKey(VK_UP, Shift);
    EXPECT_EQ(Now(), started);
    // Space still starts a new circle in the middle, at 48, 36 with radius 0.
    PictureKey(VK_SPACE);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{48, 36, 0}));
}

TEST_F(MarkingKeys, APressIsNoStepAndUndoWaitsForTheDragToEnd) {
    // The picture with no marking on it, used as the final comparison.
    const std::vector<PixelQuad> loaded = PictureImage();
    Press(40, 30);
    Release(50, 30);
    const Shown marked = Now();
    Press(20, 20);
    Move(25, 20);
    // Undo is held off during the drag, which stays live. The trailer reads 0, 0, 0 while the drag
    // lasts.
    PictureKey('Z', Ctrl);
    EXPECT_TRUE(Marking()) << "undo does not end a drag";
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{0, 0, 0}));
    PictureKey(VK_ESCAPE);
    // Escape restores the marked state from before the second press.
    EXPECT_EQ(Now(), marked);
    // One undo then reaches the load: centre bytes as in frame_, radius 0, and an unmarked
    // picture.
    PictureKey('Z', Ctrl);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{frame_[TrailerCentreX], frame_[TrailerCentreY], 0}));
    ExpectPlainFrame(loaded);
}

TEST_F(MarkingKeys, ALoadStartsANewHistory) {
    Press(40, 30);
    Release(50, 30);
    const FrameData next = PatternFrame(24);
    // Frame 002 is loaded after the marking made on 001.
    LoadFrame(L"002", next);
    ::SetFocus(Picture());
    const Shown loaded = Now();
    PictureKey('Z', Ctrl);
    EXPECT_EQ(Now(), loaded) << "the marking of the frame before is not undone onto this one";
    EXPECT_EQ(Frame(), next);
    // Space, undo and redo all work within the new history, ending at 48, 36, 0.
    PictureKey(VK_SPACE);
    PictureKey('Z', Ctrl);
    EXPECT_EQ(Now(), loaded);
    PictureKey('Y', Ctrl);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{48, 36, 0}));
}

TEST_F(MarkingKeys, InATextBoxCtrlZUndoesTheTyping) {
    Press(40, 30);
    Release(50, 30);
    const HWND box = Control(IdTextFileName);
    ::SetFocus(box);
    ::SendMessageW(box, EM_SETSEL, 3, 3);
    ::SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"7"));
    ASSERT_EQ(Text(IdTextFileName), L"0017");
    // In the box, Ctrl+Z and Ctrl+Y go to the edit control's own undo, so the marking 40, 30, 10
    // is untouched.
    Key(box, 'Z', Ctrl);
    EXPECT_EQ(Text(IdTextFileName), L"001") << "the text box's own undo";
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{40, 30, 10})) << "the marking stays";
    Key(box, 'Y', Ctrl);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{40, 30, 10}));
    ::SetFocus(Picture());
    // Back on the picture, Ctrl+Z undoes the release, leaving radius 0.
    PictureKey('Z', Ctrl);
    EXPECT_EQ(Trailer()[2], 0) << "on the picture Ctrl+Z undoes the marking";
}

// ---- Marking from the keyboard ----

TEST_F(MarkingKeys, SpaceMarksInTheMiddleAndEachKeyActsAsARelease) {
    // Frame 004 starts with 30, 20, 9 in its trailer, and no marking has been made yet.
    FrameData circled = frame_;
    circled[TrailerCentreX] = 30;
    circled[TrailerCentreY] = 20;
    circled[TrailerRadius] = 9;
    LoadFrame(L"004", circled);
    ::SetFocus(Picture());
    // With nothing marked since the load, arrows have no circle to move and Save stays off.
    PictureKey(VK_LEFT);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{30, 20, 9})) << "no circle marked since the load";
    EXPECT_FALSE(Enabled(IdCommandSave));

    // Space starts a circle at 48, 36 with radius 0 and enables Save.
    PictureKey(VK_SPACE);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{48, 36, 0}));
    EXPECT_EQ(Radius(), 0);
    EXPECT_EQ(Text(IdTextCircleX), L" 48");
    EXPECT_EQ(Text(IdTextCircleY), L" 36");
    EXPECT_EQ(Text(IdTextR), L" 0");
    EXPECT_TRUE(Enabled(IdCommandSave));

    // Six Shift+Up give radius 6; Left moves x to 47, and Up moves y to 35.
    for (int i = 0; i < 6; ++i) PictureKey(VK_UP, Shift);
    PictureKey(VK_LEFT);
    PictureKey(VK_UP);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{47, 35, 6}));
    EXPECT_EQ(Radius(), 6);
    EXPECT_EQ(Text(IdTextCircleX), L" 47");
    EXPECT_EQ(Text(IdTextCircleY), L" 35");
    EXPECT_EQ(Text(IdTextR), L" 6");
    // rfind with start position 0 returning 0 means the status begins with this text.
    EXPECT_EQ(StatusBarText().rfind(L"Circle 47, 35, radius 6 marked, not saved", 0), 0u)
        << "the status bar follows the keys";
    ExpectCircle(47, 35, 6);
    // The radius-6 circle around the old centre 48, 36 must be gone from the picture.
    const auto image = PictureImage();
    EXPECT_NE(ColourAt(image, 48 - 6, 36), Magenta) << "the circle before the key is wiped";
    EXPECT_NE(ColourAt(image, 48 + 6, 36), Magenta);
    EXPECT_EQ(::GetFocus(), Picture()) << "the arrows leave the focus on the picture";

    PictureKey(VK_SPACE);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{47, 35, 6})) << "Space only starts a circle";
    PictureKey(VK_LEFT, Shift);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{47, 35, 6})) << "Shift with Left is no nudge";
    // With Ctrl each key moves five: x goes from 47 to 42 and the radius from 6 to 11.
    PictureKey(VK_LEFT, Ctrl);
    PictureKey(VK_UP, Ctrl | Shift);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{42, 35, 11})) << "with Ctrl, five pixels a key";
    EXPECT_EQ(Text(IdTextR), L" 11");
    ExpectCircle(42, 35, 11);
    // Two undo commands, sent as accelerator WM_COMMANDs, revert the Ctrl steps one at a time.
    for (int i = 0; i < 2; ++i) ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyUndo, 1), 0);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{47, 35, 6})) << "each an undo step of its own";

    Click(IdCommandSave);
    // The output for 004 is zunar0004.bin; its last three bytes are the saved trailer.
    const auto saved = testing::ReadBytes("zunar0004.bin");
    ASSERT_EQ(saved.size(), FrameBytes);
    EXPECT_EQ(std::vector<unsigned char>(saved.end() - 3, saved.end()), (std::vector<unsigned char>{47, 35, 6}));
}

TEST_F(MarkingKeys, KeysStopAtTheFramesEdgesAndAtRadiusZeroAnd255) {
    struct Case {
        const char* name;
        POINT press, release;  // the circle the keys start from
        UINT key;
        unsigned modifiers;
        int times;
        std::array<std::uint8_t, 3> trailer;
    };
    // Radius is the press-to-release distance: 3 for the edge cases. 400 is held at 255. 264 - 10
    // = 254 reaches 255 after one Shift+Up, and further presses keep it there. Each key is pressed
    // more often than the edge allows, so the clamp is reached and held.
    const Case cases[] = {
        {"left edge", {1, 30}, {1, 33}, VK_LEFT, None, 3, {0, 30, 3}},
        {"right edge", {94, 30}, {94, 33}, VK_RIGHT, None, 3, {95, 30, 3}},
        {"top edge", {40, 1}, {43, 1}, VK_UP, None, 3, {40, 0, 3}},
        {"bottom edge", {40, 70}, {43, 70}, VK_DOWN, None, 3, {40, 71, 3}},
        {"radius 0 smaller", {40, 30}, {41, 30}, VK_DOWN, Shift, 3, {40, 30, 0}},
        {"radius 255 larger", {10, 10}, {410, 10}, VK_UP, Shift, 2, {10, 10, 255}},
        {"radius 255 smaller", {10, 10}, {410, 10}, VK_DOWN, Shift, 1, {10, 10, 254}},
        {"radius 254 larger", {10, 10}, {264, 10}, VK_UP, Shift, 3, {10, 10, 255}},
        {"corner", {0, 71}, {0, 71}, VK_DOWN, None, 2, {0, 71, 0}},
    };
    // Cases run one after another on the same frame; each press and release sets a fresh circle
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(c.press.x, c.press.y);
        Release(c.release.x, c.release.y);
        for (int i = 0; i < c.times; ++i) PictureKey(c.key, c.modifiers);
        EXPECT_EQ(Trailer(), c.trailer);
        EXPECT_EQ(Radius(), c.trailer[2]);
        EXPECT_EQ(Text(IdTextCircleX), L" " + std::to_wstring(c.trailer[0]));
        EXPECT_EQ(Text(IdTextCircleY), L" " + std::to_wstring(c.trailer[1]));
        EXPECT_EQ(Text(IdTextR), L" " + std::to_wstring(c.trailer[2]));
        EXPECT_TRUE(Enabled(IdCommandSave));
        // A radius of 0 draws no ring to check.
        if (c.trailer[2] > 0) ExpectCircle(c.trailer[0], c.trailer[1], c.trailer[2]);
        EXPECT_EQ(::GetFocus(), Picture());
    }
}

TEST_F(MarkingKeys, KeysWaitForADragToEnd) {
    Press(40, 30);
    Release(45, 30);
    Press(20, 20);
    Move(24, 20);
    // Keys pressed during a drag change nothing.
    PictureKey(VK_RIGHT);
    PictureKey(VK_UP, Shift);
    EXPECT_TRUE(Marking());
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{0, 0, 0}));
    Release(24, 20);
    // The release still fixes the dragged circle: from 20, 20 to 24, 20 gives radius 4.
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{20, 20, 4}));
}

// ---- The sample boxes' tooltips ----

TEST_F(MarkingKeys, TheSampleBoxesSayWhatTheyShowAndKeepTheirCaptions) {
    struct Case {
        ControlId box;
        const wchar_t* tip;
        ControlId label;
        const wchar_t* caption;
    };
    // Each sample box has a tooltip naming what it shows, while its label keeps the one-letter
    // caption.
    for (const Case& c : {Case{IdTextY, L"Y shows the luma", IdLabelY, L"Y"},
                          Case{IdTextU, L"U shows Cr, the red difference", IdLabelU, L"U"},
                          Case{IdTextV, L"V shows Cb, the blue difference", IdLabelV, L"V"}}) {
        EXPECT_EQ(ToolTipText(c.box), c.tip);
        EXPECT_EQ(Text(c.label), c.caption);
    }
}

}  // namespace
}  // namespace zunar
