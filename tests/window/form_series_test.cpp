// Working through a series of frames: loads that fail, the ends of a series,
// save-and-next, the one save that asks, and frames in any folder.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::PatternFrame;
using testing::ReadBytes;
namespace fs = std::filesystem;

// Takes the frame by value and returns a copy with its three trailer bytes set; a radius of 0
// stands for no circle in these tests.
FrameData WithCircle(FrameData frame, std::uint8_t x, std::uint8_t y, std::uint8_t radius) {
    frame[TrailerCentreX] = x;
    frame[TrailerCentreY] = y;
    frame[TrailerRadius] = radius;
    return frame;
}

std::vector<unsigned char> Bytes(const FrameData& frame) { return {frame.begin(), frame.end()}; }

// Checks the sizes first, then compares every byte of every entry, so all members of `PixelQuad`
// count.
bool SamePixels(const std::vector<PixelQuad>& a, const std::vector<PixelQuad>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(PixelQuad)) == 0;
}

using Names = std::vector<fs::path>;

class FormSeries : public testing::FormTest {
protected:
    void WriteFrame(const fs::path& path, const FrameData& frame) { testing::WriteBytes(path, Bytes(frame)); }
    // Sends WM_COMMAND with 1 in the high word of wParam, the way an accelerator key delivers a
    // command.
    void Shortcut(ControlId command) { ::SendMessageW(form_.Hwnd(), WM_COMMAND, MAKEWPARAM(command, 1), 0); }
    // Gives a WM_KEYDOWN to the form's keyboard translation instead of the window procedure, and
    // returns whether the form took the key.
    bool Key(HWND target, UINT key) {
        MSG message{target, WM_KEYDOWN, key, 1, 0, {}};
        return form_.TranslateKeyboard(message);
    }

    std::wstring Status() const { return StatusBarText(); }
    static bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }
};

TEST_F(FormSeries, AFailedLoadPutsTheShownFramesNumberBackSelected) {
    const FrameData frame = PatternFrame(1);
    WriteFrame("zunar003.bin", frame);
    SetText(IdTextFileName, L"003");
    Click(IdCommandLoad);
    ASSERT_TRUE(notices_.empty());
    ASSERT_TRUE(Enabled(IdCommandSave));

    SetText(IdTextFileName, L"009");
    Click(IdCommandLoad);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].kind, FormMain::Notice::Error);
    EXPECT_TRUE(Has(notices_[0].text, L"zunar009.bin"));
    // A failed load also names the folder it looked in, which is the current directory here.
    EXPECT_TRUE(Has(notices_[0].text, fs::current_path().wstring())) << "the message names the folder looked in";
    EXPECT_EQ(Text(IdTextFileName), L"003");
    // The start and end begin at values `EM_GETSEL` cannot return together, so a call that did
    // nothing would fail the checks below.
    DWORD start = 1, end = 0;
    ::SendMessageW(Control(IdTextFileName), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u) << "selected, so that typing replaces it";
    EXPECT_EQ(::GetFocus(), Control(IdTextFileName));
    EXPECT_EQ(Frame(), frame);
    EXPECT_TRUE(Enabled(IdCommandSave));

    // Save still files the frame shown under its own number, and nothing is written for 009.
    Click(IdCommandSave);
    EXPECT_EQ(ReadBytes("zunar0003.bin"), Bytes(frame));
    EXPECT_FALSE(fs::exists("zunar0009.bin"));
}

// A number typed but not loaded names no frame on display: Save still files
// the frame shown under its own number, and says so before the click.
TEST_F(FormSeries, TypingANumberWithoutALoadDoesNotRedirectTheSave) {
    WriteFrame("zunar003.bin", PatternFrame(2));
    WriteFrame("zunar001.bin", PatternFrame(5));
    SetText(IdTextFileName, L"003");
    Click(IdCommandLoad);
    // Neither typed number is loaded, so the status bar and the Save tooltip keep naming the
    // output of frame 003.
    for (const wchar_t* typed : {L"007", L"01"}) {
        SCOPED_TRACE(typed);
        SetText(IdTextFileName, typed);
        EXPECT_TRUE(Has(Status(), L"Save writes zunar0003.bin")) << Status();
        EXPECT_TRUE(Has(ToolTipText(IdCommandSave), L"zunar0003.bin")) << ToolTipText(IdCommandSave);
        Click(IdCommandSave);
        EXPECT_EQ(ReadBytes("zunar0003.bin"), Bytes(PatternFrame(2)));
    }
    EXPECT_FALSE(fs::exists("zunar0007.bin")) << "frame 007's output, of a frame never seen";
    EXPECT_EQ(ReadBytes("zunar001.bin"), Bytes(PatternFrame(5))) << "frame 001's input is untouched";
    // Each click saves the same picture again, so no question is asked.
    EXPECT_TRUE(questions_.empty());
    SetText(IdTextFileName, L"003");
    // Once the box shows the loaded number again, the status stops warning about where Save
    // writes.
    EXPECT_FALSE(Has(Status(), L"Save writes")) << "the box names the frame shown again";
}

// Before any load, Save writes under the box's text; an output name that is
// another frame's input (01 -> zunar001.bin) is replaced only on a Yes.
TEST_F(FormSeries, ASaveOverAnotherPictureAsksAndNoKeepsItByteForByte) {
    WriteFrame("zunar001.bin", PatternFrame(5));
    // Before any load, "01" makes Save write zunar001.bin, which is frame 001's input.
    SetText(IdTextFileName, L"01");
    Press(40, 30);
    Release(52, 35);
    answer_ = false;
    Click(IdCommandSave);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_TRUE(Has(questions_[0], L"zunar001.bin")) << questions_[0];
    EXPECT_TRUE(Has(questions_[0], L"frame 001's own input")) << questions_[0];
    EXPECT_EQ(ReadBytes("zunar001.bin"), Bytes(PatternFrame(5))) << "No keeps it byte for byte";
    // Answering No leaves a status line saying nothing was written.
    EXPECT_TRUE(Has(Status(), L"Nothing written: zunar001.bin")) << Status();
    answer_ = true;
    Click(IdCommandSave);
    // `Frame()` now includes the drawn circle, so Yes writes the frame together with its circle.
    EXPECT_EQ(ReadBytes("zunar001.bin"), Bytes(Frame())) << "Yes writes it";
    questions_.clear();
    Click(IdCommandSave);
    EXPECT_TRUE(questions_.empty()) << "a re-save of the same picture asks nothing";
    EXPECT_TRUE(notices_.empty());
}

TEST_F(FormSeries, StepsOntoAMissingFrameChangeNothingAndTheStatusBarSaysSo) {
    const FrameData frame = WithCircle(PatternFrame(3), 20, 20, 5);
    WriteFrame("zunar001.bin", frame);
    SetText(IdTextFileName, L"001");
    Click(IdCommandLoad);
    // The drawn circle, centred at 40,30 with radius 13, replaces the circle the file recorded at
    // 20,20 with radius 5.
    Press(40, 30);
    Release(52, 35);
    const std::vector<PixelQuad> picture = PictureImage();
    for (const UINT key : {VK_NEXT, VK_PRIOR}) {
        SCOPED_TRACE(key);
        // Page Down looks for zunar002.bin and Page Up for zunar000.bin; both are missing, so the
        // frame, its circle and the picture stay as they were.
        Key(Picture(), key);
        EXPECT_EQ(Text(IdTextFileName), L"001");
        EXPECT_EQ(Frame(), WithCircle(frame, 40, 30, 13)) << "frame and marked circle kept";
        EXPECT_TRUE(Enabled(IdCommandSave));
        EXPECT_TRUE(SamePixels(PictureImage(), picture)) << "the picture keeps the frame and its circle";
        EXPECT_TRUE(Has(Status(), key == VK_NEXT ? L"zunar002.bin" : L"zunar000.bin"));
        // The status line names the missing file and the folder it was looked for in.
        EXPECT_TRUE(Has(Status(), fs::current_path().wstring()));
    }
    EXPECT_TRUE(notices_.empty()) << "the end of a series is no error";
    Shortcut(IdKeySave);
    // Only the output of the frame shown is written, and the save also adds a line to the marks
    // journal.
    EXPECT_EQ(folder_.Files(), (Names{"zunar-marks.csv", "zunar0001.bin", "zunar001.bin"}))
        << "saved under the frame shown only, and written in the journal";
    EXPECT_EQ(ReadBytes("zunar0001.bin"), Bytes(WithCircle(frame, 40, 30, 13)));
}

TEST_F(FormSeries, TheFirstPageDownLoadsTheNumberInTheBox) {
    const FrameData first = PatternFrame(4);
    const FrameData second = PatternFrame(5);
    WriteFrame("zunar001.bin", first);
    WriteFrame("zunar002.bin", second);
    ASSERT_EQ(Text(IdTextFileName), L"001");
    // With nothing loaded, the first Page Down loads the number in the box instead of stepping
    // past it.
    Key(Picture(), VK_NEXT);
    EXPECT_EQ(Text(IdTextFileName), L"001");
    EXPECT_EQ(Frame(), first);
    Key(Picture(), VK_NEXT);
    EXPECT_EQ(Text(IdTextFileName), L"002");
    EXPECT_EQ(Frame(), second);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(FormSeries, BeforeAnyLoadPageUpStepsBack) {
    const FrameData first = PatternFrame(6);
    WriteFrame("zunar001.bin", first);
    SetText(IdTextFileName, L"002");
    // Before any load Page Up steps back from the box's 002 to 001, and loads that frame.
    Key(Picture(), VK_PRIOR);
    EXPECT_EQ(Text(IdTextFileName), L"001");
    EXPECT_EQ(Frame(), first);
}

TEST_F(FormSeries, OnlyACircleReplacedByNoneAsks) {
    struct Case {
        const char* name;
        std::optional<FrameData> output;  // the file already there, if any
        std::uint8_t savingRadius;
        bool asks;
    };
    // An earlier save of the same picture: only its circle differs.
    const FrameData circled = WithCircle(PatternFrame(8), 30, 40, 12);
    const FrameData uncircled = WithCircle(PatternFrame(8), 30, 40, 0);
    const Case cases[] = {
        {"no circle over a circle", circled, 0, true},
        {"no circle over no circle", uncircled, 0, false},
        {"no circle over no file", std::nullopt, 0, false},
        {"a circle over a circle", circled, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // The error code swallows a missing file, so each case starts with no output unless it
        // writes one.
        fs::remove("zunar0003.bin", ignored);
        if (c.output) WriteFrame("zunar0003.bin", *c.output);
        const FrameData saving = WithCircle(PatternFrame(8), 48, 36, c.savingRadius);
        // The input holds the frame with radius 0, so it loads with Save enabled. Releasing
        // `savingRadius` pixels to the right of 48,36 then draws the circle; 9 gives a release at
        // 57,36.
        WriteFrame("zunar003.bin", WithCircle(saving, 48, 36, 0));
        SetText(IdTextFileName, L"003");
        Click(IdCommandLoad);
        if (c.savingRadius != 0) {
            Press(48, 36);
            Release(48 + c.savingRadius, 36);
        }
        // This makes sure that what is loaded and drawn equals `saving` before Save is judged.
        ASSERT_EQ(Frame(), saving);
        questions_.clear();
        answer_ = false;
        Click(IdCommandSave);
        // Only an output that holds a circle, saved over by a frame with radius 0, asks; the other
        // three cases write without asking.
        EXPECT_EQ(questions_.size(), c.asks ? 1u : 0u);
        if (!c.asks) {
            EXPECT_EQ(ReadBytes("zunar0003.bin"), Bytes(saving));
            continue;
        }
        EXPECT_TRUE(Has(questions_[0], L"zunar0003.bin"));
        // The question gives each circle as "x, y, radius".
        EXPECT_TRUE(Has(questions_[0], L"30, 40, 12")) << "names the circle the file holds";
        EXPECT_TRUE(Has(questions_[0], L"48, 36, 0")) << "and the one it would get";
        EXPECT_EQ(ReadBytes("zunar0003.bin"), Bytes(*c.output)) << "No leaves the file as it was";
        answer_ = true;
        Click(IdCommandSave);
        EXPECT_EQ(ReadBytes("zunar0003.bin"), Bytes(saving)) << "Yes saves";
    }
    EXPECT_TRUE(notices_.empty());
}

TEST_F(FormSeries, CtrlPageDownSavesThenLoadsTheNextFrame) {
    WriteFrame("zunar001.bin", PatternFrame(9));
    WriteFrame("zunar002.bin", WithCircle(PatternFrame(10), 5, 5, 5));
    WriteFrame("zunar003.bin", PatternFrame(11));
    // The first Page Down loads 001, as shown above, before the circle is drawn.
    Key(Picture(), VK_NEXT);
    Press(40, 30);
    Release(52, 35);
    Shortcut(IdKeySaveAndNext);
    // Save-and-next writes frame 001 with the drawn circle, then loads 002.
    EXPECT_EQ(ReadBytes("zunar0001.bin"), Bytes(WithCircle(PatternFrame(9), 40, 30, 13)));
    EXPECT_EQ(Text(IdTextFileName), L"002");
    EXPECT_EQ(Frame(), WithCircle(PatternFrame(10), 5, 5, 5));
    // Save is disabled on a frame that carries a circle: Ctrl+Page Down only steps.
    ASSERT_FALSE(Enabled(IdCommandSave));
    Shortcut(IdKeySaveAndNext);
    EXPECT_FALSE(fs::exists("zunar0002.bin"));
    EXPECT_EQ(Text(IdTextFileName), L"003");
    EXPECT_TRUE(notices_.empty());
}

// The existing output has a circle and the frame loaded from 001 has none, so the save asks;
// declining keeps 001 shown.
TEST_F(FormSeries, CtrlPageDownHoldsTheStepWhenTheSaveDidNotHappen) {
    WriteFrame("zunar001.bin", PatternFrame(12));
    WriteFrame("zunar002.bin", PatternFrame(13));
    WriteFrame("zunar0001.bin", WithCircle(PatternFrame(12), 1, 2, 3));
    Key(Picture(), VK_NEXT);
    answer_ = false;
    Shortcut(IdKeySaveAndNext);
    EXPECT_EQ(questions_.size(), 1u);
    EXPECT_EQ(Text(IdTextFileName), L"001") << "declined: no step";

    // Read-only permissions make the next save fail. The drawn circle means a circle replaces a
    // circle, so no question comes first.
    fs::permissions("zunar0001.bin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Press(40, 30);
    Release(52, 35);
    Shortcut(IdKeySaveAndNext);
    ASSERT_EQ(notices_.size(), 1u) << "the failed save is told";
    EXPECT_EQ(notices_[0].kind, FormMain::Notice::Error);
    EXPECT_EQ(Text(IdTextFileName), L"001") << "failed: no step";
    // After the failed save the frame and the circle drawn on it are kept for another try.
    EXPECT_EQ(Frame(), WithCircle(PatternFrame(12), 40, 30, 13));
}

TEST_F(FormSeries, SaveNamesCtrlPageDownAndLoadNamesCtrlOInTheirTooltips) {
    // Each button's tooltip names its shortcut key.
    for (const auto& [button, key] : {std::pair{IdCommandSave, L"Ctrl+Page Down"}, {IdCommandLoad, L"Ctrl+O"}}) {
        EXPECT_TRUE(Has(ToolTipText(button), key)) << button;
    }
}

// Frames in a folder other than the current directory, with a name that
// needs wide characters.
class FormFolders : public FormSeries {
protected:
    void SetUp() override {
        FormSeries::SetUp();
        // The series folder is made inside the starting directory. The working directory then
        // moves to a sibling "elsewhere", so a path that falls back on it would show up.
        series_ = fs::current_path() / L"series \u30d5\u30ec\u30fc\u30e0";
        fs::create_directories(series_);
        fs::create_directories("elsewhere");
        fs::current_path("elsewhere");  // the process's folder is not the frames'
    }
    // Returns to the directory that was current when `SetUp` ran, the parent of `series_`.
    void TearDown() override { fs::current_path(series_.parent_path()); }

    fs::path series_;
};

TEST_F(FormFolders, AFolderIsWorkedInAsIfStartedThere) {
    WriteFrame(series_ / "zunar001.bin", PatternFrame(14));
    // Opening a folder makes it the session's folder and names it in the status line.
    form_.OpenPath(series_.wstring());
    EXPECT_EQ(session_.Folder(), series_.wstring());
    EXPECT_TRUE(Has(Status(), series_.wstring()));
    Key(Picture(), VK_NEXT);
    EXPECT_EQ(Frame(), PatternFrame(14));
    Click(IdCommandSave);
    EXPECT_EQ(ReadBytes(series_ / "zunar0001.bin"), Bytes(PatternFrame(14)));
    // The working directory is "elsewhere", which must stay empty: the output went to the series
    // folder.
    EXPECT_TRUE(fs::is_empty(fs::current_path())) << "nothing lands in the current directory";
    Key(Picture(), VK_NEXT);
    // Stepping past the last frame in the folder names the missing file in the status line.
    EXPECT_TRUE(Has(Status(), L"zunar002.bin")) << Status();
    EXPECT_TRUE(notices_.empty());
}

TEST_F(FormFolders, AFrameFileGoesIntoTheBoxAndLoads) {
    WriteFrame(series_ / "zunar017.bin", PatternFrame(15));
    form_.OpenPath((series_ / "zunar017.bin").wstring());
    // Opening a frame file puts its number into the box, loads it, and makes its folder the
    // session's.
    EXPECT_EQ(Text(IdTextFileName), L"017");
    EXPECT_EQ(Frame(), PatternFrame(15));
    EXPECT_EQ(session_.Folder(), series_.wstring());
    EXPECT_TRUE(notices_.empty());
}

TEST_F(FormFolders, ANameOfAnotherShapeIsRefusedWithThePattern) {
    WriteFrame(series_ / "notes.bin", PatternFrame(16));
    const std::wstring before = session_.Folder();
    form_.OpenPath((series_ / "notes.bin").wstring());
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_TRUE(Has(notices_[0].text, L"notes.bin"));
    // The refusal names the file and the pattern of a frame name; the folder and the box stay as
    // they were.
    EXPECT_TRUE(Has(notices_[0].text, L"zunar<number>.bin"));
    EXPECT_EQ(session_.Folder(), before);
    EXPECT_EQ(Text(IdTextFileName), L"001");
}

TEST_F(FormFolders, CtrlOOpensTheChosenFileAndStartsInTheFolder) {
    WriteFrame(series_ / "zunar005.bin", PatternFrame(17));
    form_.OpenPath(series_.wstring());
    std::wstring startedIn;
    // The picker gets the session folder to start in and returns the chosen path; returning
    // nullopt stands for a cancelled dialog.
    form_.SetFilePicker([&](HWND, const std::wstring& folder) -> std::optional<std::wstring> {
        startedIn = folder;
        return (series_ / "zunar005.bin").wstring();
    });
    Shortcut(IdKeyOpen);
    EXPECT_EQ(startedIn, series_.wstring());
    EXPECT_EQ(Text(IdTextFileName), L"005");
    EXPECT_EQ(Frame(), PatternFrame(17));
    form_.SetFilePicker([](HWND, const std::wstring&) -> std::optional<std::wstring> { return std::nullopt; });
    Shortcut(IdKeyOpen);
    EXPECT_EQ(Frame(), PatternFrame(17)) << "cancelled: nothing changes";
}

// A drop as the shell makes it: a DROPFILES block in global memory, which
// the window hands back with DragFinish.
HDROP MakeDrop(const std::wstring& path) {
    // The path follows the header and ends with two wide nulls, which is why 2 is added to its
    // length. GHND zeroes the block, so copying only the path characters leaves both terminators
    // in place.
    const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    // `pFiles` is the offset from the block's start to the file list, which begins just after the
    // header.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    // Under GHND the handle is movable memory, and the window reads it as an HDROP.
    return static_cast<HDROP>(memory);
}

TEST_F(FormFolders, ADroppedFileOpensAndADroppedFolderIsSwitchedTo) {
    WriteFrame(series_ / "zunar042.bin", PatternFrame(18));
    ::SendMessageW(form_.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop((series_ / "zunar042.bin").wstring())), 0);
    EXPECT_EQ(Text(IdTextFileName), L"042");
    EXPECT_EQ(Frame(), PatternFrame(18));

    const fs::path other = series_ / "other";
    fs::create_directories(other);
    ::SendMessageW(form_.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(other.wstring())), 0);
    EXPECT_EQ(session_.Folder(), other.wstring());
    // Switching to the other folder drops the frame loaded from the old one, so Save is disabled.
    EXPECT_FALSE(Enabled(IdCommandSave)) << "the frame of the old folder is gone";
    EXPECT_TRUE(Has(Status(), other.wstring()));
    EXPECT_TRUE(notices_.empty());
    // The form has registered for dropped files, so the shell will deliver WM_DROPFILES to it.
    EXPECT_NE(::GetWindowLongW(form_.Hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

}  // namespace
}  // namespace zunar
