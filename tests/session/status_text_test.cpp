/*
 * Each test builds StatusFacts for one state of the window and checks what StatusText makes of
 * them. CarriesTheFactsOfEachState checks that the returned line contains some phrases and lacks
 * others. Another test checks that the phrases come in a fixed order, and the last shows that
 * TrailerOf and CircleText read and print the three trailer bytes.
 */
#include "session/status_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace zunar {
namespace {

using Saved = StatusFacts::Saved;
using Output = StatusFacts::Output;

// Facts of a frame zunar003.bin in C:\frames, loaded with `loaded` in its trailer.
StatusFacts Shown(TrailerCircle loaded) {
    // The trailer starts equal to the loaded circle, so nothing counts as changed.
    StatusFacts facts;
    facts.folder = L"C:\\frames";
    facts.shown = L"zunar003.bin";
    facts.loaded = loaded;
    facts.trailer = loaded;
    // An output with no circle stands for one that does not exist yet; the status then reads "No
    // zunar0003.bin".
    facts.output = Output{L"zunar0003.bin", std::nullopt};
    return facts;
}

struct Case {
    const char* name;
    StatusFacts facts;
    std::vector<std::wstring> says;     // facts the line carries
    std::vector<std::wstring> saysNot;  // and ones it must not
};

TEST(StatusText, CarriesTheFactsOfEachState) {
    StatusFacts start;
    start.folder = L"D:\\shots\\series 2";

    StatusFacts missing = Shown({30, 40, 12});
    // The sign gives the step's direction. +1 names the shown frame as the last, and -1 names it
    // as the first.
    missing.notFound = StatusFacts::NotFound{L"zunar004.bin", +1};
    StatusFacts missingBefore = missing;
    missingBefore.notFound = StatusFacts::NotFound{L"zunar002.bin", -1};

    StatusFacts switchedOff = Shown({0, 0, 0});
    switchedOff.suggestion = StatusFacts::Suggestion::SwitchedOff;

    StatusFacts drafts = Shown({0, 0, 0});
    // Only the first three drafts are named and the rest are counted, so zunar009 must not appear.
    drafts.drafts = {L"zunar001.bin", L"zunar002.bin", L"zunar005.bin", L"zunar009.bin", L"zunar011.bin"};
    StatusFacts oneDraft = Shown({0, 0, 0});
    oneDraft.drafts = {L"zunar001.bin"};

    StatusFacts marking = Shown({30, 40, 12});
    marking.marking = true;
    marking.trailer = {0, 0, 0};
    marking.trailer.x = 48;  // the press shows its centre; the radius is still open
    marking.trailer.y = 36;

    StatusFacts marked = Shown({30, 40, 12});
    // The trailer differs from the loaded circle, so the mark reads as not saved.
    marked.trailer = {48, 36, 12};

    StatusFacts saved = marked;
    // Saved and output agree on the new circle, so the line says Saved rather than what the output
    // holds.
    saved.saved = Saved{L"zunar0003.bin", {48, 36, 12}};
    saved.output = Output{L"zunar0003.bin", TrailerCircle{48, 36, 12}};

    StatusFacts changedAfterSave = saved;
    // A change after saving makes the mark unsaved again. The line then names the circle the
    // output still holds.
    changedAfterSave.trailer = {50, 36, 9};

    StatusFacts outputHolds = Shown({0, 0, 0});
    outputHolds.output = Output{L"zunar0003.bin", TrailerCircle{5, 6, 7}};

    StatusFacts outputWithoutCircle = Shown({0, 0, 0});
    // An all-zero circle reads as "holds no circle", not as (0, 0, 0).
    outputWithoutCircle.output = Output{L"zunar0003.bin", TrailerCircle{0, 0, 0}};

    // With no frame shown, a mark is still reported and "No frame" is left out.
    StatusFacts markedBeforeAnyLoad;
    markedBeforeAnyLoad.folder = L"C:\\frames";
    markedBeforeAnyLoad.trailer = {40, 30, 13};

    const Case cases[] = {
        {"nothing loaded", start, {L"No frame", L"D:\\shots\\series 2"}, {L"zunar"}},
        {"a step found no file", missing, {L"No zunar004.bin in C:\\frames: zunar003.bin is the last frame"}, {}},
        {"a step back found no file", missingBefore, {L"zunar003.bin is the first frame"}, {L"last"}},
        {"suggestions switched off", switchedOff, {L"Suggestions off (Ctrl+G turns them on)"}, {}},
        {"marks left on other frames", drafts,
         {L"5 other frames hold marks not saved: zunar001.bin, zunar002.bin, zunar005.bin and 2 more"}, {L"zunar009"}},
        {"a mark left on one other frame", oneDraft, {L"1 other frame holds a mark not saved: zunar001.bin"}, {}},
        {"loaded with a circle", Shown({30, 40, 12}), {L"zunar003.bin", L"(30, 40, 12)", L"mark a new one", L"No zunar0003.bin", L"C:\\frames"}, {}},
        {"loaded without a circle", Shown({0, 0, 0}), {L"zunar003.bin", L"no circle"}, {L"(0, 0, 0)"}},
        {"marking", marking, {L"48, 36"}, {L"zunar0003.bin", L"Saved"}},
        {"marked", marked, {L"48, 36, radius 12", L"not saved", L"No zunar0003.bin"}, {L"Saved"}},
        {"saved", saved, {L"Saved zunar0003.bin", L"(48, 36, 12)"}, {L"not saved", L"holds"}},
        {"changed after a save", changedAfterSave, {L"50, 36, radius 9", L"not saved", L"zunar0003.bin holds (48, 36, 12)"}, {L"Saved"}},
        {"output holds a circle", outputHolds, {L"zunar0003.bin holds (5, 6, 7)"}, {}},
        {"output holds none", outputWithoutCircle, {L"zunar0003.bin holds no circle"}, {}},
        {"marked before any load", markedBeforeAnyLoad, {L"40, 30, radius 13", L"not saved"}, {L"No frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring text = StatusText(c.facts);
        for (const std::wstring& fact : c.says) {
            // The whole line is printed on failure, so the missing phrase can be seen in context.
            EXPECT_NE(text.find(fact), std::wstring::npos) << ::testing::PrintToString(text) << " lacks "
                                                           << ::testing::PrintToString(fact);
        }
        for (const std::wstring& fact : c.saysNot) {
            EXPECT_EQ(text.find(fact), std::wstring::npos) << ::testing::PrintToString(text) << " has "
                                                           << ::testing::PrintToString(fact);
        }
    }
}

// What happened first, then what is marked or suggested, what the output
// holds, the marks on other frames, and the folder last.
TEST(StatusText, TellsTheFactsInTheOrderTheyAreUsed) {
    StatusFacts facts = Shown({0, 0, 0});
    // A declined save is reported first, as "Nothing written".
    facts.declined = L"zunar0003.bin";
    facts.suggestion = StatusFacts::Suggestion::Offered;
    facts.suggested = {20, 22, 9};
    facts.output = Output{L"zunar0003.bin", TrailerCircle{52, 33, 11}};
    facts.drafts = {L"zunar001.bin"};
    const std::wstring text = StatusText(facts);
    std::size_t at = 0;
    for (const wchar_t* fact : {L"Nothing written", L"Suggested (20, 22, 9)", L"holds (52, 33, 11)", L"1 other frame",
                                L"Folder: C:\\frames"}) {
        const std::size_t found = text.find(fact, at);
        ASSERT_NE(found, std::wstring::npos) << ::testing::PrintToString(text) << " lacks, in order, "
                                             << ::testing::PrintToString(fact);
        // The next search starts where this phrase began, so each phrase must start at or after
        // the one before it.
        at = found;
    }
}

TEST(StatusText, TakesTheCircleFromTheTrailerBytes) {
    FrameData frame{};
    frame[TrailerCentreX] = 95;
    frame[TrailerCentreY] = 71;
    // A radius of 255 fills the byte, and it is printed as it is.
    frame[TrailerRadius] = 255;
    EXPECT_EQ(TrailerOf(frame), (TrailerCircle{95, 71, 255}));
    EXPECT_EQ(CircleText(TrailerOf(frame)), L"(95, 71, 255)");
}

}  // namespace
}  // namespace zunar
