/*
 * Runs FrameSession against an in-memory store and scripted suggesters. The tests cover loading by
 * typed number, saving to the output name with one more leading zero (005 saves as zunar0005.bin),
 * the question before replacing a different picture, stepping, suggestions, unsaved marks kept
 * across steps, and the series run with its undo. Each test drives only the session's public
 * commands and then checks the store's files and its read and write counts, the shown number, and
 * the status text. The fixture's session starts in Folder; table tests build a fresh store and
 * session for each case so that no case sees another's files.
 */
#include "session/frame_session.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "memory_store.h"

namespace zunar {
namespace {

using testing::MemoryStore;

const std::wstring Folder = L"C:\\series";
std::wstring PathIn(const std::wstring& name) { return JoinPath(Folder, name); }

// Sample bytes get i * 7 + seed, so frames from different seeds differ in every byte. The circle
// goes into the three trailer bytes, truncated to a byte each.
FrameData Pattern(int seed, TrailerCircle circle = {}) {
    FrameData frame{};
    for (std::size_t i = 0; i < SampleBytes; ++i) frame[i] = static_cast<std::uint8_t>(i * 7 + seed);
    frame[TrailerCentreX] = static_cast<std::uint8_t>(circle.x);
    frame[TrailerCentreY] = static_cast<std::uint8_t>(circle.y);
    frame[TrailerRadius] = static_cast<std::uint8_t>(circle.radius);
    return frame;
}

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// Answers with the circle a test gives it, and notes every prior it is handed.
class ScriptedSuggester final : public Suggester {
public:
    std::optional<TrailerCircle> circle;
    std::vector<std::optional<TrailerCircle>> priors;

    // Each call is logged before answering, so priors also records calls that got no suggestion.
    // Its confidence is fixed at 0.9.
    std::optional<Suggestion> Suggest(const FrameData&, const std::optional<TrailerCircle>& prior) override {
        priors.push_back(prior);
        if (!circle) return std::nullopt;
        return Suggestion{*circle, 0.9, false};
    }
};

class FrameSessionTest : public ::testing::Test {
protected:
    void SetUp() override { session_.StartIn(Folder); }

    CommandResult LoadNumber(const std::wstring& number) {
        session_.SetTypedNumber(number);
        return session_.Load();
    }
    // An answer to every question the session asks, noting the questions.
    AskUser Answer(bool yes) {
        return [this, yes](const std::wstring& question) {
            questions_.push_back(question);
            return yes;
        };
    }
    // Saves, answering its question, if any, with `yes`; the question asked.
    std::optional<std::wstring> SaveAnswering(bool yes) {
        questions_.clear();
        const CommandResult result = session_.Save(Answer(yes));
        EXPECT_EQ(result.done, questions_.empty() || yes);
        if (questions_.empty()) return std::nullopt;
        return questions_.back();
    }
    std::wstring Status() const { return StatusText(session_.Status()); }

    MemoryStore store_;
    ScriptedSuggester suggester_;
    FrameSession session_{store_, &suggester_};
    std::vector<std::wstring> questions_;
};

// 006 has no file, and "1:x" and "~1" are refused as numbers; every refusal must leave frame,
// image version and box text as frame 005 left them.
TEST_F(FrameSessionTest, ALoadThatCannotHappenChangesNothingAndNamesTheShownFrameAgain) {
    store_.Put(PathIn(L"zunar005.bin"), Pattern(5));
    ASSERT_TRUE(LoadNumber(L"005").done);
    const std::uint64_t version = session_.ImageVersion();
    std::uint64_t focusSerial = session_.Focus().serial;
    for (const wchar_t* number : {L"006", L"1:x", L"~1"}) {
        SCOPED_TRACE(number);
        const CommandResult result = LoadNumber(number);
        EXPECT_FALSE(result.done);
        ASSERT_TRUE(result.notice);
        EXPECT_EQ(result.notice->kind, Notice::Kind::Error);
        EXPECT_EQ(session_.Focus().target, FocusRequest::Target::NumberBoxSelected);
        EXPECT_EQ(session_.TypedNumber(), L"005");
        EXPECT_EQ(session_.Frame(), Pattern(5));
        EXPECT_EQ(session_.ImageVersion(), version);
        // The serial grows with each refusal, so the window can tell a repeated request for the
        // box from an old one.
        EXPECT_GT(session_.Focus().serial, focusSerial) << "each refusal asks for the box once more";
        focusSerial = session_.Focus().serial;
    }
}

// 100 bytes of 9: the frame keeps them and zero-fills the rest. The radius byte is therefore 0,
// which the test expects to leave Save enabled.
TEST_F(FrameSessionTest, AFileOfAnotherLengthIsShownAndWarnedOf) {
    store_.files[PathIn(L"zunar002.bin")] = std::basic_string<std::uint8_t>(100, 9);
    const CommandResult result = LoadNumber(L"002");
    EXPECT_TRUE(result.done);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->kind, Notice::Kind::Warning);
    EXPECT_EQ(session_.Frame()[99], 9);
    EXPECT_EQ(session_.Frame()[100], 0);
    EXPECT_TRUE(session_.Editor().SaveEnabled()) << "radius byte 0";
}

TEST_F(FrameSessionTest, SaveFilesTheShownFrameUnderItsOwnNumberWhateverTheBoxSays) {
    store_.Put(PathIn(L"zunar005.bin"), Pattern(5));
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1));
    LoadNumber(L"005");
    // Centre 40, 30 and release 52, 35 give radius 13, the circle expected in the saved output.
    session_.Press(40, 30);
    session_.Release(52, 35);
    // The box now says 01, but the output name comes from the shown frame 005, so zunar0001.bin is
    // not touched.
    session_.SetTypedNumber(L"01");
    EXPECT_EQ(session_.SaveName(), L"zunar0005.bin");
    EXPECT_TRUE(Has(Status(), L"Save writes zunar0005.bin")) << Status();
    EXPECT_EQ(SaveAnswering(true), std::nullopt);
    EXPECT_EQ(store_.Get(PathIn(L"zunar0005.bin")), Pattern(5, {40, 30, 13}));
    EXPECT_EQ(store_.Get(PathIn(L"zunar001.bin")), Pattern(1)) << "frame 001's input untouched";
}

TEST_F(FrameSessionTest, BeforeAnyLoadSaveUsesTheBoxAndNeverReplacesAnotherPictureUnasked) {
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1));
    // With no frame shown, the box's 01 names the output zunar001.bin, which is also the input
    // file for frame 001 and holds another picture.
    session_.SetTypedNumber(L"01");
    session_.Press(40, 30);
    // Press and release at the same point give radius 0.
    session_.Release(40, 30);
    store_.reads = 0;
    const std::optional<std::wstring> question = SaveAnswering(false);
    ASSERT_TRUE(question);
    EXPECT_TRUE(Has(*question, L"zunar001.bin")) << *question;
    // The existing output is read once to compare pictures before the question, and the No answer
    // writes nothing.
    EXPECT_EQ(store_.reads, 1) << "the existing file is read once";
    EXPECT_EQ(store_.writes, 0);
    EXPECT_EQ(store_.Get(PathIn(L"zunar001.bin")), Pattern(1));
    EXPECT_TRUE(Has(Status(), L"Nothing written: zunar001.bin")) << Status();
    EXPECT_TRUE(SaveAnswering(true));
    EXPECT_EQ(store_.Get(PathIn(L"zunar001.bin")), session_.Frame());
    // Releasing 2 pixels from 10, 10 gives the circle 10, 10, 2. The output now holds this very
    // picture, so the save asks nothing.
    session_.Press(10, 10);
    session_.Release(12, 10);
    EXPECT_EQ(SaveAnswering(false), std::nullopt) << "the same picture with another circle asks nothing";
    EXPECT_EQ(TrailerOf(store_.Get(PathIn(L"zunar001.bin"))), (TrailerCircle{10, 10, 2}));
}

TEST_F(FrameSessionTest, AFailedWriteIsToldAndRecordsNoSave) {
    store_.Put(PathIn(L"zunar003.bin"), Pattern(3));
    LoadNumber(L"003");
    // Writes now fail with this text, which the notice must pass on unchanged.
    store_.failWrites = L"The disk is full.";
    const CommandResult result = session_.Save(Answer(true));
    EXPECT_FALSE(result.done);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->text, L"The disk is full.");
    EXPECT_FALSE(session_.Status().saved);
}

// The suggester sees the frame and, when a step leaves a frame whose circle
// was marked, accepted or saved, that circle.
TEST_F(FrameSessionTest, AStepCarriesTheCircleOfTheFrameLeftAsThePrior) {
    // The suggester answers 30, 30, 8 on every frame, so the priors list alone shows what each
    // step carried.
    suggester_.circle = TrailerCircle{30, 30, 8};
    for (const wchar_t* name : {L"zunar001.bin", L"zunar002.bin", L"zunar003.bin", L"zunar004.bin"}) {
        store_.Put(PathIn(name), Pattern(2));
    }
    LoadNumber(L"001");
    session_.Step(+1);  // nothing marked on 001
    ASSERT_TRUE(session_.AcceptSuggestion());
    session_.Step(+1);  // accepted on 002
    session_.Press(40, 30);
    session_.Release(45, 30);
    SaveAnswering(true);
    session_.Undo();
    session_.Step(-1);  // saved on 003, then undone
    // The four calls in order: load 001 with no prior, step to 002 with no prior (001 had nothing
    // marked), step to 003 with the circle accepted on 002, and step back to 002 with the 40, 30,
    // 5 saved on 003. That save was later undone and still counts.
    EXPECT_EQ(suggester_.priors, (std::vector<std::optional<TrailerCircle>>{
                          std::nullopt, std::nullopt, TrailerCircle{30, 30, 8}, TrailerCircle{40, 30, 5}}));
    EXPECT_TRUE(Has(Status(), L"Circle 30, 30, radius 8 marked, not saved")) << "the mark accepted there is kept: "
                                                                              << Status();
    session_.Step(+1);
    session_.Step(+1);
    // From 001 the three steps reach 003, 004 and then nothing, so 004 stays shown.
    session_.Step(+1);  // past the end
    EXPECT_TRUE(Has(Status(), L"No zunar005.bin in C:\\series")) << Status();
    EXPECT_EQ(session_.ShownNumber(), L"004");
}

TEST_F(FrameSessionTest, SuggestionsOffOfferNothingAndOnAgainOfferForTheFrameShown) {
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1, {9, 9, 9}));
    LoadNumber(L"001");
    // The suggester has no circle yet, so the load finds none to offer.
    EXPECT_TRUE(Has(Status(), L"No confident circle to suggest")) << Status();
    suggester_.circle = TrailerCircle{5, 6, 7};
    session_.ToggleSuggestions();
    EXPECT_FALSE(session_.Preferences().suggestionsOn);
    EXPECT_EQ(session_.Editor().OfferedSuggestion(), std::nullopt);
    EXPECT_FALSE(Has(Status(), L"suggest")) << Status();
    // Turning suggestions on asks again for the frame shown; the trailer keeps 9, 9, 9 until the
    // person accepts.
    session_.ToggleSuggestions();
    EXPECT_EQ(session_.Editor().OfferedSuggestion(), (TrailerCircle{5, 6, 7})) << "a frame with a circle gets one too";
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{9, 9, 9})) << "nothing enters the frame unaccepted";
}

TEST_F(FrameSessionTest, AnotherFolderStartsOverKeepingOnlyTheNumber) {
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1));
    LoadNumber(L"001");
    session_.Press(40, 30);
    // The switch happens in the middle of a drag and must end it.
    session_.SwitchFolder(L"D:\\other");
    EXPECT_FALSE(session_.Editor().Marking());
    EXPECT_EQ(session_.Frame(), FrameData{});
    EXPECT_EQ(session_.ShownNumber(), std::nullopt);
    EXPECT_EQ(session_.TypedNumber(), L"001");
    // The frame is zeroed and the picture is marked as shown, so the old folder's pixels are
    // replaced on screen.
    EXPECT_TRUE(session_.PictureShown()) << "the old folder's frame must not stay on screen";
    EXPECT_FALSE(session_.Editor().SaveEnabled());
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// The button and Ctrl+S run Save; Ctrl+Page Down runs SaveAndStep. The rules
// are the session's: a grey Save writes and reads nothing, No to the
// question writes nothing, and a save that did not happen holds the step.
TEST_F(FrameSessionTest, SaveAndSaveAndStepFollowSavesStateAndTheAnswer) {
    struct Case {
        const char* name;
        bool markCircle;      // otherwise the loaded frame carries a circle: Save grey
        bool outputHeld;      // an output with another picture: the question comes
        bool answer;
        bool andStep;
        int writes;
        const wchar_t* shownAfter;
    };
    const Case cases[] = {
        {"grey Save writes nothing", false, false, true, false, 0, L"001"},
        {"grey Save steps on", false, false, true, true, 0, L"002"},
        {"plain save", true, false, true, false, 1, L"001"},
        {"save then step", true, false, true, true, 1, L"002"},
        {"No writes nothing", true, true, false, false, 0, L"001"},
        {"No holds the step", true, true, false, true, 0, L"001"},
        {"Yes writes and steps", true, true, true, true, 1, L"002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        // No suggester is given here; Load with the box untouched is expected to show 001 in every
        // case.
        FrameSession session(store);
        session.StartIn(Folder);
        store.Put(PathIn(L"zunar001.bin"), Pattern(1, {5, 5, 5}));
        store.Put(PathIn(L"zunar002.bin"), Pattern(2));
        if (c.outputHeld) store.Put(PathIn(L"zunar0001.bin"), Pattern(9));
        session.Load();
        if (c.markCircle) {
            session.Press(40, 30);
            session.Release(45, 30);
        }
        // Reads are counted from here, so the grey-Save check covers only the save.
        store.reads = 0;
        int asked = 0;
        const AskUser ask = [&](const std::wstring&) {
            ++asked;
            return c.answer;
        };
        const CommandResult result = c.andStep ? session.SaveAndStep(ask) : session.Save(ask);
        EXPECT_EQ(store.writes, c.writes);
        EXPECT_EQ(asked, c.outputHeld ? 1 : 0);
        EXPECT_EQ(session.ShownNumber(), c.shownAfter);
        EXPECT_EQ(result.notice, std::nullopt);
        if (!c.markCircle && !c.andStep) {
            EXPECT_EQ(store.reads, 0) << "a grey Save does not even look";
        }
    }
}

// "~1" is refused before any file is touched; the pre-existing zunar0001.bin must stay byte for
// byte.
TEST_F(FrameSessionTest, ANumberThatCouldNameAnotherFileIsRefusedByLoadAndSave) {
    store_.Put(PathIn(L"zunar0001.bin"), Pattern(1));
    session_.SetTypedNumber(L"~1");
    const CommandResult loaded = session_.Load();
    EXPECT_FALSE(loaded.done);
    EXPECT_TRUE(loaded.notice);
    session_.SetTypedNumber(L"~1");
    session_.Press(40, 30);
    session_.Release(45, 30);
    const CommandResult saved = session_.Save(Answer(true));
    EXPECT_FALSE(saved.done);
    ASSERT_TRUE(saved.notice);
    EXPECT_EQ(saved.notice->kind, Notice::Kind::Error);
    EXPECT_EQ(store_.writes, 0);
    EXPECT_EQ(store_.Get(PathIn(L"zunar0001.bin")), Pattern(1));
}

TEST_F(FrameSessionTest, AStepWithNowhereToGoSaysWhy) {
    store_.Put(PathIn(L"zunar000.bin"), Pattern(0));
    LoadNumber(L"000");
    // Stepping below 000 is refused and the status says why, leaving 000 shown.
    session_.Step(-1);
    EXPECT_TRUE(Has(Status(), L"No frame before 000")) << Status();
    EXPECT_EQ(session_.ShownNumber(), L"000");
    // "abc" is no number, so the step has nothing to count from.
    session_.SetTypedNumber(L"abc");
    session_.Step(+1);
    EXPECT_TRUE(Has(Status(), L"\"abc\" is none")) << Status();
    // Any next command clears the one-time message.
    session_.Press(10, 10);
    EXPECT_FALSE(Has(Status(), L"is none")) << "said once, until the next command";
}

// Pointer positions come from the window as any float: far off the frame,
// beyond any screen, or not a number at all. None of them may start a
// drag off the frame, and none may overflow a conversion.
TEST_F(FrameSessionTest, PointerPositionsAnywhereAreHandledAndOffFramePressesIgnored) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinities, NaNs, 1e30 and points just off each edge; every press here must be ignored, and
    // the moves and releases after it must not start or end anything.
    const std::pair<float, float> offFrame[] = {{1e30f, 5}, {-1e30f, 5}, {5, 1e30f}, {inf, 5}, {-inf, -inf},
                                                 {nan, 5},   {5, nan},    {-0.5f, 3}, {96, 0},  {0, 72}};
    for (const auto& [x, y] : offFrame) {
        session_.Press(x, y);
        EXPECT_FALSE(session_.Editor().Marking()) << x << ", " << y;
        session_.Move(x, y);
        session_.Release(x, y);
    }
    session_.Press(10, 10);
    for (const auto& [x, y] : offFrame) session_.Move(x, y);
    // Starting from 10, 10, the pointer 1e30 away gives a radius clamped at MaxRadius, not a
    // wrapped byte.
    session_.Move(1e30f, 0);
    EXPECT_EQ(session_.Editor().Boxes().radius, MaxRadius) << "held at the largest radius the trailer records";
    session_.Release(-1e30f, 1e30f);
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{10, 10, MaxRadius}));
    session_.Press(10, 10);
    // A NaN release leaves the drag going; only PointerLost ends it, and nothing is recorded.
    session_.Release(nan, nan);
    EXPECT_TRUE(session_.Editor().Marking()) << "a release at no position ends nothing";
    session_.PointerLost();
    EXPECT_FALSE(session_.Editor().Marking());
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// A mark left unsaved by a step or the Open dialog comes back with the frame;
// Load reads the file as it is and drops it.
TEST_F(FrameSessionTest, MarksLeftUnsavedAreKeptWhileSteppingAndDroppedByLoad) {
    // All three files hold Pattern(1), so only trailers tell them apart; 40, 30 to 45, 30 marks
    // radius 5 on 001.
    for (const wchar_t* name : {L"zunar001.bin", L"zunar002.bin", L"zunar003.bin"}) store_.Put(PathIn(name), Pattern(1));
    LoadNumber(L"001");
    session_.Press(40, 30);
    session_.Release(45, 30);
    session_.Step(+1);
    EXPECT_TRUE(Has(Status(), L"1 other frame holds a mark not saved: zunar001.bin")) << Status();
    session_.Step(-1);
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{40, 30, 5})) << "the mark is back";
    EXPECT_EQ(session_.Editor().Boxes(), (BoxNumbers{40, 30, 5}));
    EXPECT_TRUE(session_.Editor().SaveEnabled());
    EXPECT_FALSE(Has(Status(), L"other frame")) << Status();
    // The returned mark is one undo step over the file's own empty trailer.
    session_.Undo();
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{}))
        << "one undo takes it off, back to the file's own circle";
    session_.Redo();
    // Going to 003 and back through Open brings the kept mark back as stepping does.
    session_.Open(PathIn(L"zunar003.bin"));
    session_.Open(PathIn(L"zunar001.bin"));
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{40, 30, 5})) << "kept across the Open dialog too";
    session_.Step(+1);
    // Load rereads 001 from the file, dropping the kept mark, and no step counts it as a draft any
    // more.
    LoadNumber(L"001");
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{})) << "Load reads the file and drops the mark";
    session_.Step(+1);
    EXPECT_FALSE(Has(Status(), L"other frame")) << Status();
    // Keeping, returning and dropping marks must all happen without writing the store.
    EXPECT_EQ(store_.writes, 0);

    session_.Step(-1);
    session_.Press(10, 10);
    session_.Release(12, 10);
    // A saved mark is on disk, so stepping away no longer lists 001 as holding one.
    SaveAnswering(true);
    session_.Step(+1);
    EXPECT_FALSE(Has(Status(), L"other frame")) << "a saved mark is no draft: " << Status();
}

TEST_F(FrameSessionTest, SaveAndStepAsksBeforeSavingAFrameWithoutACircle) {
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1));
    store_.Put(PathIn(L"zunar002.bin"), Pattern(2));
    LoadNumber(L"001");
    questions_.clear();
    // Frame 001's trailer is empty, so SaveAndStep asks first, and No neither writes nor steps.
    session_.SaveAndStep(Answer(false));
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0], L"Save zunar0001.bin without a circle and go on?");
    EXPECT_EQ(store_.writes, 0);
    EXPECT_EQ(session_.ShownNumber(), L"001") << "No stays";
    session_.SaveAndStep(Answer(true));
    EXPECT_EQ(store_.writes, 1);
    // Yes writes the frame with an all-zero trailer and steps to 002.
    EXPECT_EQ(TrailerOf(store_.Get(PathIn(L"zunar0001.bin"))), (TrailerCircle{}));
    EXPECT_EQ(session_.ShownNumber(), L"002");
    questions_.clear();
    session_.Press(40, 30);
    session_.Release(45, 30);
    // With the circle 40, 30, 5 marked on 002, the save needs no question; there is no 003, so the
    // step reports the end.
    session_.SaveAndStep(Answer(true));
    EXPECT_TRUE(questions_.empty()) << "a frame with a circle goes on unasked";
    EXPECT_TRUE(Has(Status(), L"Saved zunar0002.bin (40, 30, 5)")) << Status();
    EXPECT_TRUE(Has(Status(), L"No zunar003.bin in C:\\series: zunar002.bin is the last frame")) << Status();
    session_.Nudge(Nudge::Left);
    EXPECT_FALSE(Has(Status(), L"last frame")) << "said once, until the next command: " << Status();
}

TEST_F(FrameSessionTest, AFileShorterThanAFrameIsNeverSavedWholeUnasked) {
    // An empty file loads as an all-zero frame of the wrong length, so Save asks before writing
    // the whole frame.
    store_.files[PathIn(L"zunar007.bin")] = {};
    LoadNumber(L"007");
    questions_.clear();
    EXPECT_EQ(SaveAnswering(false).value_or(L""), L"zunar007.bin is not a frame's length (13,827 bytes), so the frame "
                                                  L"shown may not be what it holds. Save it as zunar0007.bin all the same?");
    EXPECT_EQ(store_.writes, 0);
    EXPECT_TRUE(SaveAnswering(true));
    EXPECT_EQ(store_.writes, 1);
}

// Page Up and Page Down follow the files: the box's width where that file
// is there, else the number without leading zeros.
TEST_F(FrameSessionTest, StepsFollowTheFilesInPaddedUnpaddedAndMixedSeries) {
    struct Case {
        const char* name;
        std::vector<const wchar_t*> files;
        const wchar_t* from;
        int step;
        const wchar_t* to;  // the number shown after the step
    };
    const Case cases[] = {
        {"unpadded up", {L"8", L"9", L"10", L"11"}, L"9", +1, L"10"},
        {"unpadded back over a width", {L"8", L"9", L"10", L"11"}, L"10", -1, L"9"},
        {"padded back", {L"008", L"009", L"010"}, L"010", -1, L"009"},
        {"padded up", {L"008", L"009", L"010"}, L"009", +1, L"010"},
        {"mixed: padded to unpadded", {L"009", L"10"}, L"009", +1, L"10"},
        {"mixed: back into the padded width", {L"009", L"10"}, L"10", -1, L"10"},
        {"the end", {L"8", L"9"}, L"9", +1, L"9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        FrameSession session(store);
        session.StartIn(Folder);
        // Each case puts only its listed numbers as input files, so the step's choice of width
        // shows directly.
        for (const wchar_t* number : c.files) store.Put(PathIn(InputFileName(number)), Pattern(3));
        session.SetTypedNumber(c.from);
        session.Load();
        session.Step(c.step);
        EXPECT_EQ(session.ShownNumber(), c.to);
    }
}

// Only the padded file exists, so typing 12 must point to zunar012.bin instead of simply failing.
TEST_F(FrameSessionTest, ANumberWithNoFileNamesTheFileOfTheSameNumberInAnotherWidth) {
    store_.Put(PathIn(L"zunar012.bin"), Pattern(12));
    const CommandResult result = LoadNumber(L"12");
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->text, L"No zunar12.bin here; zunar012.bin is frame 012.");
    // 13 exists in no width, so the notice is the store's own message for the missing path.
    const CommandResult none = LoadNumber(L"13");
    ASSERT_TRUE(none.notice);
    EXPECT_EQ(none.notice->text, L"no " + PathIn(L"zunar13.bin")) << "the store's own words where no width has it";
}

TEST_F(FrameSessionTest, ANoticeGoesAtTheNextCommandAndSuggestionsOffIsSaidWhileOff) {
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1));
    // zunar0001.bin holds another picture, so the save asks and No writes nothing, giving the
    // "Nothing written" notice.
    store_.Put(PathIn(L"zunar0001.bin"), Pattern(9));
    LoadNumber(L"001");
    session_.Press(40, 30);
    session_.Release(45, 30);
    SaveAnswering(false);
    EXPECT_TRUE(Has(Status(), L"Nothing written")) << Status();
    // BigStep moves five pixels, 40 to 45, and the same command clears the notice.
    session_.Nudge(Nudge::Right, BigStep);
    EXPECT_FALSE(Has(Status(), L"Nothing written")) << Status();
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{45, 30, 5})) << "Ctrl+arrow: five pixels";
    // BigStep on Larger takes the radius from 5 to 10, and one Undo takes back that whole step.
    session_.Nudge(Nudge::Larger, BigStep);
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{45, 30, 10}));
    session_.Undo();
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{45, 30, 5})) << "one undo step each";
    session_.ToggleSuggestions();
    EXPECT_TRUE(Has(Status(), L"Suggestions off (Ctrl+G turns them on)")) << Status();
    // Unlike one-time notices, the off state is reported after every command, a step included,
    // until turned on again.
    session_.Step(+1);
    EXPECT_TRUE(Has(Status(), L"Suggestions off (Ctrl+G turns them on)")) << "for as long as they are off";
    session_.ToggleSuggestions();
    EXPECT_FALSE(Has(Status(), L"Suggestions off")) << Status();
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// Sure of every frame but those whose first byte is `unsure`.
class SureBut final : public Suggester {
public:
    explicit SureBut(std::uint8_t unsure) : unsure_(unsure) {}
    // Confidence 0.3 for frames starting with unsure_ and 0.95 for all others, so with a bar of
    // 0.9 only the unsure frames fail it.
    std::optional<Suggestion> Suggest(const FrameData& frame, const std::optional<TrailerCircle>&) override {
        if (frame[0] == unsure_) return Suggestion{{20, 20, 6}, 0.3, false};
        return Suggestion{{30, 30, 8}, 0.95, false};
    }

private:
    std::uint8_t unsure_;
};

TEST_F(FrameSessionTest, TheSeriesMarksWhatItIsSureOfTakesThePersonOnAndCanBeTakenBack) {
    // Pattern(n)[0] is n, so only frame 004 starts with 4 and is unsure.
    SureBut suggester(Pattern(4)[0]);
    FrameSession session(store_, &suggester);
    session.SetSeriesBar(0.9);
    session.StartIn(Folder);
    for (int n = 1; n <= 5; ++n) store_.Put(PathIn(L"zunar00" + std::to_wstring(n) + L".bin"), Pattern(n));
    // Frame 002 already has an output, so the run leaves it and offers 4 of the 5 frames.
    store_.Put(PathIn(L"zunar0002.bin"), Pattern(2, {1, 2, 3}));  // the person's own, kept

    std::wstring asked;
    ASSERT_TRUE(session.StartSeries([&](const std::wstring& question) {
        asked = question;
        return true;
    }).done);
    EXPECT_TRUE(Has(asked, L"4 of the 5 frames")) << asked;
    EXPECT_TRUE(Has(asked, L"left as they are")) << asked;
    session.RunSeriesFrame();
    EXPECT_TRUE(Has(StatusText(session.Status()), L"Marking 1 of 5; Escape stops")) << StatusText(session.Status());
    while (session.SeriesRunning()) session.RunSeriesFrame();

    const std::wstring status = StatusText(session.Status());
    // 001, 003 and 005 pass the bar and are written. 004 at 0.3 is left for the person and loaded,
    // and has no output.
    EXPECT_TRUE(Has(status, L"Marked 3 frames from suggestions; 1 needs you: 004")) << status;
    EXPECT_EQ(session.ShownNumber(), L"004") << "the first frame that needs the person is loaded";
    EXPECT_EQ(TrailerOf(store_.Get(PathIn(L"zunar0001.bin"))), (TrailerCircle{30, 30, 8}));
    EXPECT_EQ(TrailerOf(store_.Get(PathIn(L"zunar0002.bin"))), (TrailerCircle{1, 2, 3}));
    EXPECT_EQ(store_.files.count(PathIn(L"zunar0004.bin")), 0u);
    // Output 0005 is replaced after the run, so undoing the series must keep it.
    store_.Put(PathIn(L"zunar0005.bin"), Pattern(5, {9, 9, 9}));  // changed since

    std::vector<std::wstring> questions;
    const CommandResult undone = session.Undo([&](const std::wstring& question) {
        questions.push_back(question);
        return true;
    });
    // The undo asks once, then removes the two outputs still as the run wrote them, 0001 and 0003.
    EXPECT_TRUE(undone.done);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(Has(StatusText(session.Status()), L"Took the series back: 2 outputs removed; 1 changed since is kept"))
        << StatusText(session.Status());
    EXPECT_EQ(store_.files.count(PathIn(L"zunar0001.bin")), 0u);
    EXPECT_EQ(TrailerOf(store_.Get(PathIn(L"zunar0005.bin"))), (TrailerCircle{9, 9, 9}));
    EXPECT_EQ(TrailerOf(store_.Get(PathIn(L"zunar0002.bin"))), (TrailerCircle{1, 2, 3}));

    // From 004, 005 still has an output, so stepping forward to a frame without one finds none;
    // stepping back reaches 003, whose output was removed.
    session.StepToUnmarked(+1);
    EXPECT_EQ(session.ShownNumber(), L"004") << "005 has an output: no step";
    EXPECT_TRUE(Has(StatusText(session.Status()), L"No frame after 004 is without an output"));
    session.StepToUnmarked(-1);
    EXPECT_EQ(session.ShownNumber(), L"003");
}

TEST_F(FrameSessionTest, EscapeStopsTheSeriesAfterTheFrameInHandAndUndoAfterAnotherCommandIsTheMarkings) {
    // 0xFF matches no first byte of frames 001 to 004, so every frame is confident.
    SureBut suggester(0xFF);
    FrameSession session(store_, &suggester);
    session.SetSeriesBar(0.9);
    session.StartIn(Folder);
    for (int n = 1; n <= 4; ++n) store_.Put(PathIn(L"zunar00" + std::to_wstring(n) + L".bin"), Pattern(n));
    ASSERT_TRUE(session.StartSeries([](const std::wstring&) { return true; }).done);
    session.RunSeriesFrame();
    // While the run is going, Open into another folder is refused and the folder stays.
    EXPECT_FALSE(session.Open(L"D:\\other\\zunar001.bin").done) << "the run ends in its own folder";
    EXPECT_EQ(session.Folder(), Folder);
    // Escape stops the run after frame 001, the one in hand, so no output for 002 is written.
    EXPECT_TRUE(session.Escape());
    EXPECT_FALSE(session.SeriesRunning());
    EXPECT_TRUE(Has(StatusText(session.Status()), L"Marked 1 frame from suggestions, stopped at 1 of 4"))
        << StatusText(session.Status());
    EXPECT_EQ(store_.files.count(PathIn(L"zunar0002.bin")), 0u) << "nothing after the frame in hand";
    session.Press(10, 10);
    session.Release(12, 10);
    int asked = 0;
    // A mark came between the run and this Undo, so it takes back the mark: no question, and
    // output 0001 stays.
    session.Undo([&](const std::wstring&) { return ++asked, true; });
    EXPECT_EQ(asked, 0) << "only straight after the run";
    EXPECT_EQ(store_.files.count(PathIn(L"zunar0001.bin")), 1u);
    const std::size_t files = store_.files.size();
    // Answering No to the series question starts nothing and writes no file.
    EXPECT_FALSE(session.StartSeries([](const std::wstring&) { return false; }).done) << "No starts nothing";
    EXPECT_EQ(store_.files.size(), files);
}

}  // namespace
}  // namespace zunar
