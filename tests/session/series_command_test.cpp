/*
 * These tests drive a SeriesCommand over frames zunar1.bin, zunar2.bin and so on, held in a
 * MemoryStore, with a FakeSuggester that answers by each frame's first byte. Each test calls Start
 * on the folder and then RunNext until Finished, and checks four things: each step's action, which
 * two-digit outputs (zunar01.bin and so on) the store holds, the priors the suggester was handed,
 * and the journal rows. A suggestion at or above the bar is written, and one below it, or a
 * missing one, leaves the frame needing a person. Further tests cover stopping and resuming with a
 * new command, dry runs, failed writes and listings, and UndoSeries over the Written list.
 */
#include "session/series_command.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "memory_store.h"
#include "support/temp_folder.h"

namespace zunar {
namespace {

using testing::MemoryStore;

// Every input and output path is joined onto this folder by PathIn, and each command is started on
// the same folder.
const std::wstring Folder = L"C:\\series";
std::wstring PathIn(const std::wstring& name) { return JoinPath(Folder, name); }
// This is the confidence bar handed to each SeriesCommand. The first test shows that 0.8 itself is
// written and 0.5 is not, so a suggestion exactly at the bar passes.
constexpr double Bar = 0.8;

// A frame whose first byte tells the fake suggester which frame it is.
FrameData Pattern(int seed, TrailerCircle circle = {}) {
    // PatternFrame puts (0*7 + seed) % 251 in byte 0, which is the seed itself for these small
    // seeds. That is what FakeSuggester looks up.
    FrameData frame = testing::PatternFrame(static_cast<unsigned>(seed));
    // The circle goes into the three trailer bytes. A written output must equal its input with the
    // accepted circle here, and that is what the first test compares against.
    frame[TrailerCentreX] = static_cast<std::uint8_t>(circle.x);
    frame[TrailerCentreY] = static_cast<std::uint8_t>(circle.y);
    frame[TrailerRadius] = static_cast<std::uint8_t>(circle.radius);
    return frame;
}

// Answers by the frame's first byte, and notes each prior it is given.
class FakeSuggester final : public Suggester {
public:
    // Answers are keyed by frame seed. A frame with no entry gets no suggestion at all, which the
    // command treats like one below the bar.
    std::map<int, Suggestion> answers;
    // One entry is recorded per Suggest call, in call order. Frames the command never asks
    // therefore leave no entry.
    std::vector<std::optional<TrailerCircle>> priors;

    std::optional<Suggestion> Suggest(const FrameData& frame, const std::optional<TrailerCircle>& prior) override {
        // The prior is recorded before the lookup, so frames with no answer are counted too.
        priors.push_back(prior);
        const auto found = answers.find(frame[0]);
        if (found == answers.end()) return std::nullopt;
        return found->second;
    }
};

class SeriesCommandTest : public ::testing::Test {
protected:
    // Frame n is zunarn.bin, its picture seeded with n.
    void PutFrame(int n) { store_.Put(PathIn(L"zunar" + std::to_wstring(n) + L".bin"), Pattern(n)); }
    // This registers frame n's suggestion; the third field is always left false here.
    void Answer(int n, TrailerCircle circle, double confidence) {
        suggester_.answers[n] = Suggestion{circle, confidence, false};
    }

    // Start must report no error (nullopt) before stepping. Then one action is collected per
    // RunNext until Finished.
    std::vector<SeriesAction> RunAll(SeriesCommand& command, bool dryRun = false) {
        EXPECT_EQ(command.Start(Folder, dryRun), std::nullopt);
        std::vector<SeriesAction> actions;
        while (!command.Finished()) actions.push_back(command.RunNext().action);
        return actions;
    }

    // The store and suggester are shared by every command a test makes, so a later command sees
    // the outputs an earlier one wrote.
    MemoryStore store_;
    FakeSuggester suggester_;
};

TEST_F(SeriesCommandTest, WritesConfidentFramesExactlyAsASaveOfTheAcceptedCircleWouldAndLeavesTheRest) {
    for (int n = 1; n <= 4; ++n) PutFrame(n);
    Answer(1, {40, 30, 12}, 0.95);
    // Frame 2 answers at 0.5, under the bar, and frame 3 has no answer at all. Both come out
    // NeedsYou, and neither gets an output.
    Answer(2, {41, 30, 12}, 0.5);  // not sure enough
    Answer(4, {43, 31, 12}, 0.8);  // exactly the bar marks
    SeriesCommand command(store_, suggester_, Bar);
    const std::vector<SeriesAction> actions = RunAll(command);

    const std::vector<SeriesAction> expected{SeriesAction::Written, SeriesAction::NeedsYou, SeriesAction::NeedsYou,
                                             SeriesAction::Written};
    EXPECT_EQ(actions, expected);
    // The output is the whole input frame with only the trailer changed, and it is exactly
    // FrameBytes long.
    EXPECT_EQ(store_.Get(PathIn(L"zunar01.bin")), Pattern(1, {40, 30, 12}));
    EXPECT_EQ(store_.files.at(PathIn(L"zunar01.bin")).size(), FrameBytes);
    EXPECT_EQ(store_.Get(PathIn(L"zunar04.bin")), Pattern(4, {43, 31, 12}));
    EXPECT_EQ(store_.files.count(PathIn(L"zunar02.bin")), 0u);
    EXPECT_EQ(store_.files.count(PathIn(L"zunar03.bin")), 0u);
    // Frames are named by their number text as in the input names, without the output's leading
    // zero.
    EXPECT_EQ(command.FramesNeedingYou(), (std::vector<std::wstring>{L"2", L"3"}));
    EXPECT_EQ(command.Written().size(), 2u);
    EXPECT_EQ(command.Steps()[1].circle, (TrailerCircle{41, 30, 12}));  // the suggestion that fell short is told
}

TEST_F(SeriesCommandTest, SkipsExistingOutputsWrongLengthsAndFramesThatCannotBeRead) {
    for (int n = 1; n <= 4; ++n) PutFrame(n);
    for (int n = 1; n <= 4; ++n) Answer(n, {40, 30, 12}, 0.99);
    // zunar01.bin already exists with a person's circle, so frame 1 must be Kept and its output
    // left byte for byte.
    const FrameData person = Pattern(9, {10, 11, 5});
    store_.Put(PathIn(L"zunar01.bin"), person);
    // The existing input is cut to one byte short, which makes frame 2 Unreadable.
    store_.files[PathIn(L"zunar2.bin")].resize(FrameBytes - 1);
    // Frame 3's input is marked held in the store; the steps below show it coming out Unreadable.
    store_.held.insert(PathIn(L"zunar3.bin"));
    SeriesCommand command(store_, suggester_, Bar);
    ASSERT_EQ(command.Start(Folder), std::nullopt);
    EXPECT_EQ(command.FrameCount(), 4u);
    // This is counted at Start, before any step. Only zunar01.bin exists, so 3 of the 4 frames
    // lack an output.
    EXPECT_EQ(command.FramesWithoutOutput(), 3u);
    while (!command.Finished()) command.RunNext();

    struct Row {
        const wchar_t* number;
        SeriesAction action;
    };
    const Row rows[] = {{L"1", SeriesAction::Kept},
                        {L"2", SeriesAction::Unreadable},
                        {L"3", SeriesAction::Unreadable},
                        {L"4", SeriesAction::Written}};
    ASSERT_EQ(command.Steps().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].number);
        EXPECT_EQ(command.Steps()[i].numberText, rows[i].number);
        EXPECT_EQ(command.Steps()[i].action, rows[i].action);
    }
    EXPECT_EQ(store_.Get(PathIn(L"zunar01.bin")), person);  // untouched
    // A Kept step reports the circle read from the existing output's trailer.
    EXPECT_EQ(command.Steps()[0].circle, (TrailerCircle{10, 11, 5}));
    // Unreadable steps carry a non-empty reason, and neither produces an output.
    EXPECT_FALSE(command.Steps()[1].reason.empty());
    EXPECT_FALSE(command.Steps()[2].reason.empty());
    EXPECT_EQ(store_.files.count(PathIn(L"zunar02.bin")), 0u);
    EXPECT_EQ(store_.files.count(PathIn(L"zunar03.bin")), 0u);
}

TEST_F(SeriesCommandTest, TracksFromSuggestionsAndFromAnOutputThatStands) {
    for (int n = 1; n <= 5; ++n) PutFrame(n);
    Answer(1, {40, 30, 12}, 0.95);
    // Frame 2's suggestion is too weak to write, yet the command still passes it on as frame 3's
    // prior.
    Answer(2, {42, 30, 12}, 0.3);
    // Frame 4 already has an output. It is never asked, so five frames give only four priors, and
    // its saved circle {20, 21, 6} becomes frame 5's prior.
    store_.Put(PathIn(L"zunar04.bin"), Pattern(4, {20, 21, 6}));
    SeriesCommand command(store_, suggester_, Bar);
    RunAll(command);
    // Frame 1 afresh; 2 near 1's circle; 3 near 2's weak suggestion; 4 has
    // an output and is not asked; 5 near 4's saved circle.
    const std::vector<std::optional<TrailerCircle>> priors{
        std::nullopt, TrailerCircle{40, 30, 12}, TrailerCircle{42, 30, 12}, TrailerCircle{20, 21, 6}};
    EXPECT_EQ(suggester_.priors, priors);
}

TEST_F(SeriesCommandTest, StopsBetweenFramesKeepingWhatItWroteAndASecondRunWritesNothing) {
    for (int n = 1; n <= 3; ++n) {
        PutFrame(n);
        Answer(n, {40, 30, 12}, 0.9);
    }
    SeriesCommand first(store_, suggester_, Bar);
    ASSERT_EQ(first.Start(Folder), std::nullopt);
    EXPECT_EQ(first.RunNext().action, SeriesAction::Written);
    // After one step, Position counts the frames done.
    EXPECT_EQ(first.Position(), 1u);
    EXPECT_FALSE(first.Finished());  // stopped here: the caller runs no more
    EXPECT_EQ(store_.files.count(PathIn(L"zunar01.bin")), 1u);
    EXPECT_EQ(store_.files.count(PathIn(L"zunar02.bin")), 0u);

    SeriesCommand second(store_, suggester_, Bar);
    // A new command over the same store finds frame 1's output and keeps it, then writes the two
    // frames the first one never reached.
    const std::vector<SeriesAction> rest{SeriesAction::Kept, SeriesAction::Written, SeriesAction::Written};
    EXPECT_EQ(RunAll(second), rest);
    // The store's write counter is taken here, so the third command can be shown to write nothing
    // at all.
    const int writes = store_.writes;
    SeriesCommand third(store_, suggester_, Bar);
    EXPECT_EQ(RunAll(third), (std::vector<SeriesAction>(3, SeriesAction::Kept)));
    EXPECT_EQ(third.FramesWithoutOutput(), 0u);
    EXPECT_EQ(store_.writes, writes);
}

TEST_F(SeriesCommandTest, ADryRunSaysWhatItWouldWriteAndWritesNothing) {
    PutFrame(1);
    Answer(1, {40, 30, 12}, 0.9);
    SeriesCommand command(store_, suggester_, Bar);
    EXPECT_EQ(RunAll(command, true), (std::vector<SeriesAction>{SeriesAction::WouldWrite}));
    EXPECT_EQ(store_.writes, 0);
    // The only file is the input itself, so a dry run writes neither an output nor a journal.
    EXPECT_EQ(store_.files.size(), 1u);
}

TEST_F(SeriesCommandTest, AFailedWriteIsReportedAndAFolderThatCannotBeReadStopsAtOnce) {
    PutFrame(1);
    Answer(1, {40, 30, 12}, 0.9);
    // Every write now fails with this message, and the step reports it unchanged as its reason.
    store_.failWrites = L"disk full";
    SeriesCommand command(store_, suggester_, Bar);
    ASSERT_EQ(command.Start(Folder), std::nullopt);
    const SeriesStep step = command.RunNext();
    EXPECT_EQ(step.action, SeriesAction::NotWritten);
    EXPECT_EQ(step.reason, L"disk full");
    EXPECT_TRUE(command.Written().empty());

    store_.failListing = L"no such folder";
    SeriesCommand unlisted(store_, suggester_, Bar);
    // A failed listing is returned by Start, and the command counts as Finished at once, with no
    // steps to run.
    EXPECT_EQ(unlisted.Start(Folder), std::optional<std::wstring>(L"no such folder"));
    EXPECT_TRUE(unlisted.Finished());
}

TEST_F(SeriesCommandTest, UndoRemovesOnlyOutputsStillAsWrittenAndSaysHowMany) {
    for (int n = 1; n <= 3; ++n) {
        PutFrame(n);
        Answer(n, {40, 30, 12}, 0.9);
    }
    SeriesCommand command(store_, suggester_, Bar);
    RunAll(command);
    ASSERT_EQ(command.Written().size(), 3u);
    // Frame 2's output is replaced with a different circle after the run, so it no longer matches
    // what was written.
    store_.Put(PathIn(L"zunar02.bin"), Pattern(2, {41, 30, 12}));  // a person moved the circle since
    const SeriesUndo undo = UndoSeries(store_, command.Written());
    // Only outputs still byte for byte as written are removed: frames 1 and 3 are removed, frame 2
    // is kept, and nothing fails.
    EXPECT_EQ(undo.removed, 2u);
    EXPECT_EQ(undo.kept, 1u);
    EXPECT_TRUE(undo.failures.empty());
    EXPECT_EQ(store_.files.count(PathIn(L"zunar01.bin")), 0u);
    EXPECT_EQ(store_.Get(PathIn(L"zunar02.bin")), Pattern(2, {41, 30, 12}));
    EXPECT_EQ(store_.files.count(PathIn(L"zunar03.bin")), 0u);
    EXPECT_EQ(store_.files.count(PathIn(L"zunar1.bin")), 1u);  // inputs are never touched
}

TEST_F(SeriesCommandTest, EveryWrittenOutputHasItsJournalRowAndAJournalThatCannotBeWrittenIsSaidNotFatal) {
    PutFrame(1);
    PutFrame(2);
    Answer(1, {40, 30, 12}, 0.95);
    Answer(2, {41, 30, 12}, 0.9);
    SeriesCommand command(store_, suggester_, Bar);
    ASSERT_EQ(command.Start(Folder), std::nullopt);
    EXPECT_EQ(command.RunNext().journalFailure, std::nullopt);
    // From here on, appends to the journal fail. The second frame is still written, and the append
    // failure is reported on its step instead of stopping the run.
    store_.failAppends = L"journal refused";
    const SeriesStep second = command.RunNext();
    EXPECT_EQ(second.action, SeriesAction::Written);
    ASSERT_TRUE(second.journalFailure.has_value());
    EXPECT_NE(second.journalFailure->find(L"journal refused"), std::wstring::npos);

    const std::string journal = store_.Text(PathIn(L"zunar-marks.csv"));
    // rfind with position 0 can only match at the start, so this checks that the file begins with
    // the header row.
    EXPECT_EQ(journal.rfind("time,input,output,x,y,r,how,confidence\r\n", 0), 0u);
    // The time column comes first, so the row is sought from its first comma. The confidence 0.95
    // is written with three decimals as 0.950.
    EXPECT_NE(journal.find(",zunar1.bin,zunar01.bin,40,30,12,series,0.950\r\n"), std::string::npos);
    // The failed append leaves no row for frame 2.
    EXPECT_EQ(journal.find("zunar2.bin"), std::string::npos);
}

}  // namespace
}  // namespace zunar
