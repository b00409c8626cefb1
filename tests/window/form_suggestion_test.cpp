// The circle the program suggests, in a real window through real key and
// pointer messages: shown, accepted by either key as a release there would
// mark it, undone back to the suggestion, replaced by a press, put away by
// Escape, carried as the prior across a step, and never saved unaccepted.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::HeldModifiers;
using testing::PatternFrame;

// The suggestion is drawn in this colour, so counting it tells whether one is shown.
constexpr Colour Cyan{0, 255, 255};

// A frame that carries no circle at all: its trailer is 0, 0, 0.
FrameData Plain(unsigned seed) {
    FrameData frame = PatternFrame(seed);
    frame[TrailerCentreX] = 0;
    frame[TrailerCentreY] = 0;
    return frame;
}

class FormSuggestion : public testing::FormTest {
protected:
    // Every suggestion the form asks for goes through this script. It records the prior it was
    // given and returns suggestion_, so priors_.size() counts the requests.
    void SetUp() override {
        FormTest::SetUp();
        suggester_.script = [this](const FrameData&, const std::optional<TrailerCircle>& prior) {
            priors_.push_back(prior);
            return suggestion_;
        };
    }
    // The modifiers are held only for this call. The form's TranslateKeyboard sees the key first
    // and returns true when it used it; otherwise the key goes through TranslateMessage and
    // DispatchMessageW like the message loop. Posted messages are not drained here.
    bool Key(HWND target, UINT key, unsigned modifiers = testing::None) {
        const HeldModifiers held(modifiers);
        MSG message{target, WM_KEYDOWN, key, 1, 0, {}};
        if (form_.TranslateKeyboard(message)) return true;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        return false;
    }
    void CtrlEnter(HWND target) { Key(target, VK_RETURN, testing::Ctrl); }
    std::wstring Status() const { return StatusBarText(); }
    // Scans every pixel of the FrameWidth by FrameHeight picture and counts those that are exactly
    // Cyan.
    int CyanPixels() {
        int count = 0;
        const std::vector<PixelQuad> image = PictureImage();
        for (int y = 0; y < FrameHeight; ++y) {
            for (int x = 0; x < FrameWidth; ++x) count += ColourAt(image, x, y) == Cyan ? 1 : 0;
        }
        return count;
    }
    TrailerCircle Trailer() const { return TrailerOf(Frame()); }

    // The circle each request returns; a test resets it to answer with no suggestion.
    std::optional<TrailerCircle> suggestion_ = TrailerCircle{30, 31, 7};
    // Grows by one entry for each suggestion request, holding the prior passed in.
    std::vector<std::optional<TrailerCircle>> priors_;
};

TEST_F(FormSuggestion, EitherKeyAcceptsItAsAReleaseThereWouldAndUndoBringsItBack) {
    struct Way {
        const char* name;
        std::function<void()> accept;
    };
    // Two Ctrl+Enter routes from different focus, and plain Enter when the picture has focus, must
    // all accept alike.
    const Way ways[] = {
        {"Ctrl+Enter on the picture", [&] { CtrlEnter(Picture()); }},
        {"Ctrl+Enter in the number box", [&] { CtrlEnter(Control(IdTextFileName)); }},
        {"Enter on the focused picture", [&] {
             ::SetFocus(Picture());
             Key(Picture(), VK_RETURN);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each pass reloads frame 001, so the earlier pass's accept and undo do not carry over.
        LoadFrame(L"001", Plain(1));
        // More than 8 cyan pixels must be shown; otherwise the pass stops here, since accepting
        // would prove nothing.
        ASSERT_GT(CyanPixels(), 8) << "the suggestion is drawn dashed in cyan";
        EXPECT_NE(Status().find(L"Suggested (30, 31, 7): Ctrl+Enter accepts"), std::wstring::npos) << Status();
        way.accept();
        EXPECT_EQ(Trailer(), (TrailerCircle{30, 31, 7}));
        // The boxes show each value with a leading space.
        EXPECT_EQ(Text(IdTextCircleX), L" 30");
        EXPECT_EQ(Text(IdTextCircleY), L" 31");
        EXPECT_EQ(Text(IdTextR), L" 7");
        EXPECT_TRUE(Enabled(IdCommandSave));
        EXPECT_EQ(CyanPixels(), 0) << "the accepted circle is a marked one";
        // (37, 31) is the centre 30, 31 moved right by the radius 7, the circle's rightmost point,
        // now drawn in magenta.
        EXPECT_EQ(ColourAt(PictureImage(), 37, 31), testing::Magenta);
        Key(Picture(), 'Z', testing::Ctrl);
        // Undo returns the trailer to an all-zero circle.
        EXPECT_EQ(Trailer(), (TrailerCircle{}));
        EXPECT_GT(CyanPixels(), 8) << "undo offers it again";
    }
}

TEST_F(FormSuggestion, APressMarksByHandAndEscapePutsItAway) {
    LoadFrame(L"001", Plain(1));
    // Pressing at 40, 30 and releasing at 45, 30 marks radius 5 by hand.
    Press(40, 30);
    EXPECT_EQ(CyanPixels(), 0) << "a press starts a manual mark and the suggestion goes";
    Release(45, 30);
    // Once the suggestion is gone, Ctrl+Enter has nothing to accept.
    CtrlEnter(Picture());
    EXPECT_EQ(Trailer(), (TrailerCircle{40, 30, 5})) << "nothing left to accept";

    LoadFrame(L"002", Plain(2));
    ASSERT_GT(CyanPixels(), 8);
    // Escape with no drag in progress only puts the suggestion away.
    Key(Picture(), VK_ESCAPE);
    EXPECT_EQ(CyanPixels(), 0);
    EXPECT_EQ(Status().find(L"Suggested"), std::wstring::npos) << Status();
    CtrlEnter(Picture());
    EXPECT_EQ(Trailer(), (TrailerCircle{})) << "a suggestion put away cannot be accepted";
}

TEST_F(FormSuggestion, ASaveBeforeAcceptingWritesTheFrameWithoutIt) {
    LoadFrame(L"001", Plain(1));
    Click(IdCommandSave);
    // The output file must have exactly FrameBytes bytes and equal Plain(1) byte for byte.
    const std::vector<unsigned char> saved = testing::ReadBytes("zunar0001.bin");
    ASSERT_EQ(saved.size(), FrameBytes);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), Plain(1).begin())) << "the trailer stays 0, 0, 0";
}

TEST_F(FormSuggestion, AStepFromAnAcceptedCircleSearchesNearItAndCtrlGTurnsThemOff) {
    // Frames 002 and 003 are put on disk so the steps below have something to load.
    for (const wchar_t* number : {L"002", L"003"}) {
        testing::WriteBytes(InputFileName(number), std::vector<unsigned char>(Plain(2).begin(), Plain(2).end()));
    }
    LoadFrame(L"001", Plain(1));
    CtrlEnter(Picture());
    Key(Picture(), VK_NEXT, testing::Ctrl);  // save, then the next frame
    // The accepted circle was saved with 001. Frame 002 arrives unmarked; its suggestion is not
    // applied.
    EXPECT_EQ(TrailerOf(Frame()), (TrailerCircle{}));
    // Exactly two requests so far: the button load of 001 and the step to 002.
    ASSERT_EQ(priors_.size(), 2u);
    EXPECT_EQ(priors_[0], std::nullopt) << "a load by the button has no prior";
    EXPECT_EQ(priors_[1], (TrailerCircle{30, 31, 7}));

    // Ctrl+G turns suggestions off; the shown one vanishes, and the step to 003 asks for none.
    Key(Picture(), 'G', testing::Ctrl);
    EXPECT_EQ(CyanPixels(), 0);
    Key(Picture(), VK_NEXT);
    EXPECT_EQ(priors_.size(), 2u) << "no suggestion is looked for while they are off";
    CtrlEnter(Picture());
    EXPECT_EQ(Trailer(), (TrailerCircle{}));
    Key(Picture(), 'G', testing::Ctrl);
    // Turning them back on asks at once for the frame already shown.
    EXPECT_GT(CyanPixels(), 8) << "on again: the frame shown gets one at once";
}

// The next run starts with suggestions as they were left, at the zoom last
// chosen, and its Open dialog where a frame was last opened; it still works
// in the folder it is started in.
TEST_F(FormSuggestion, TheSwitchTheZoomAndTheLastFolderOpenedAreRemembered) {
    // The frame lives in a subfolder, so the remembered open folder differs from the working
    // folder.
    const std::filesystem::path other = std::filesystem::current_path() / "other";
    std::filesystem::create_directory(other);
    testing::WriteBytes(other / "zunar004.bin", std::vector<unsigned char>(Plain(4).begin(), Plain(4).end()));
    form_.OpenPath((other / "zunar004.bin").wstring());
    // Ctrl+G turns suggestions off, then Ctrl with the plus key raises the zoom to 2.
    Key(Picture(), 'G', testing::Ctrl);
    Key(Picture(), VK_OEM_PLUS, testing::Ctrl);
    ASSERT_EQ(form_.Zoom(), 2);

    // The second form has its own store and session but shares settings_, so anything it starts
    // with came through the settings.
    DiskFrameStore store;
    FrameSession nextSession(store);
    FormMain next(::GetModuleHandleW(nullptr), nextSession, settings_);
    ASSERT_TRUE(next.Create());
    EXPECT_FALSE(nextSession.SuggestionsOn());
    EXPECT_EQ(next.Zoom(), 2);
    EXPECT_EQ(nextSession.Folder(), std::filesystem::current_path().wstring());
    std::wstring dialogFolder;
    // The picker stub records the folder the dialog would open in and returns no file, so nothing
    // is loaded.
    next.SetFilePicker([&](HWND, const std::wstring& folder) -> std::optional<std::wstring> {
        dialogFolder = folder;
        return std::nullopt;
    });
    ::SendMessageW(next.Hwnd(), WM_COMMAND, MAKEWPARAM(IdKeyOpen, 1), 0);
    EXPECT_EQ(dialogFolder, other.wstring());
}

TEST_F(FormSuggestion, NoConfidentCircleIsSaidAndDrawsNothing) {
    // With no value to return, every request answers that there is no circle.
    suggestion_.reset();
    LoadFrame(L"001", Plain(1));
    EXPECT_NE(Status().find(L"No confident circle to suggest"), std::wstring::npos) << Status();
    EXPECT_EQ(CyanPixels(), 0);
}

}  // namespace
}  // namespace zunar
