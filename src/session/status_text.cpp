/*
 * Builds the status bar's one line from StatusFacts and keeps no state of its own. A series run
 * under way, a search that found no unmarked frame, or a step with no number replaces the whole
 * line. Otherwise the circle sentence comes first, followed by any suggestion, output and draft
 * sentences, and each event that just happened is put in front of what is already there. Every
 * line ends with the folder.
 */
#include "session/status_text.h"

namespace zunar {
namespace {

std::wstring Number(int value) { return std::to_wstring(value); }

// What the frame records now, told against how it was loaded and saved.
std::wstring CircleSentence(const StatusFacts& facts) {
    const TrailerCircle& circle = facts.trailer;
    // A press under way outranks everything, so the sentence follows the drag rather than any save
    // or load.
    if (facts.marking) {
        return L"Marking a circle around " + Number(circle.x) + L", " + Number(circle.y);
    }
    // Checked before the loaded case, so a frame saved with the circle it was loaded with reports
    // the save.
    if (facts.saved && facts.saved->circle == circle) {
        return L"Saved " + facts.saved->name + L" " + CircleText(circle);
    }
    if (facts.shown && facts.loaded && *facts.loaded == circle) {
        // A radius of 0 is told as no circle at all.
        if (circle.radius != 0) {
            return *facts.shown + L" carries a circle " + CircleText(circle) + L": mark a new one to save it";
        }
        return *facts.shown + L" carries no circle";
    }
    return L"Circle " + Number(circle.x) + L", " + Number(circle.y) + L", radius " + Number(circle.radius) +
           L" marked, not saved";
}

// The output file matters only while what is marked is not what it holds.
std::wstring OutputSentence(const StatusFacts& facts) {
    // Empty while marking, because the circle being dragged is nothing yet to compare with the
    // file.
    if (!facts.output || facts.marking) return L"";
    // Nothing to add when the last save wrote this very file with the circle now recorded:
    // CircleSentence already says Saved.
    if (facts.saved && facts.saved->circle == facts.trailer && facts.saved->name == facts.output->name) return L"";
    if (!facts.output->circle) return L"No " + facts.output->name + L" yet";
    const TrailerCircle& held = *facts.output->circle;
    if (held.radius == 0) return facts.output->name + L" holds no circle";
    return facts.output->name + L" holds " + CircleText(held);
}

std::wstring SuggestionSentence(const StatusFacts& facts) {
    if (facts.marking) return L"";
    switch (facts.suggestion) {
        case StatusFacts::Suggestion::Offered:
            return L"Suggested " + CircleText(facts.suggested) + L": Ctrl+Enter accepts";
        case StatusFacts::Suggestion::None:
            return L"No confident circle to suggest";
        case StatusFacts::Suggestion::SwitchedOff:
            return L"Suggestions off (Ctrl+G turns them on)";
        // Off means nothing was asked, so this adds nothing.
        case StatusFacts::Suggestion::Off:
            break;
    }
    return L"";
}

}  // namespace

std::wstring CircleText(const TrailerCircle& circle) {
    return L"(" + Number(circle.x) + L", " + Number(circle.y) + L", " + Number(circle.radius) + L")";
}

// Why a step went nowhere: before the first number, or from a text that is
// no number to count from.
std::wstring NoStepSentence(const StatusFacts::NoStep& noStep) {
    // Only ASCII digits count: "0012" is a number with nothing before it, while "" or "12a" is
    // none.
    const bool digits = !noStep.from.empty() && noStep.from.find_first_not_of(L"0123456789") == std::wstring::npos;
    if (digits) return L"No frame before " + noStep.from + L": it is the first number";
    return L"Page Down and Page Up step from a frame number, and \"" + noStep.from + L"\" is none";
}

// A step past either end of a series: the file that is not there, and that
// the frame shown is the last (or first) one.
std::wstring EndSentence(const StatusFacts& facts) {
    std::wstring text = L"No " + facts.notFound->name + L" in " + facts.folder;
    // A positive step ran off the end of the series, and a zero or negative one off its start.
    if (facts.shown) text += L": " + *facts.shown + (facts.notFound->step > 0 ? L" is the last frame" : L" is the first frame");
    return text;
}

// "1,000": counts of frames read at a glance.
std::wstring Count(std::size_t value) {
    std::wstring digits = std::to_wstring(value);
    // Puts a comma every three digits from the right: 1234567 gets one at 4, then one at 1, giving
    // 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, L",");
    return digits;
}

// The first `named` of a list, and how many more there are: "a, b, c and 2 more".
std::wstring FirstFew(const std::vector<std::wstring>& items, std::size_t named) {
    std::wstring text;
    for (std::size_t i = 0; i < items.size() && i < named; ++i) text += (i == 0 ? L"" : L", ") + items[i];
    // With five items and named 3 the tail reads " and 2 more"; when named covers every item there
    // is no tail.
    if (items.size() > named) text += L" and " + Count(items.size() - named) + L" more";
    return text;
}

// Marks on other frames that live only in this run until they are saved.
std::wstring DraftSentence(const std::vector<std::wstring>& drafts) {
    if (drafts.empty()) return L"";
    // One draft takes the singular wording; more are counted, and at most three input files are
    // named.
    const std::wstring count = drafts.size() == 1 ? L"1 other frame holds a mark not saved: "
                                                  : Count(drafts.size()) + L" other frames hold marks not saved: ";
    return count + FirstFew(drafts, 3);
}

std::wstring SeriesReportSentence(const StatusFacts::SeriesReport& report) {
    std::wstring text = L"Marked " + Count(report.marked) + (report.marked == 1 ? L" frame" : L" frames") +
                        L" from suggestions";
    // Present only when the user stopped the run, telling how far it got out of how many.
    if (report.stoppedAt) {
        text += L", stopped at " + Count(report.stoppedAt->done) + L" of " + Count(report.stoppedAt->count);
    }
    if (report.needYou.empty()) {
        text += L"; no frame needs you";
    } else {
        // Up to five number texts are named and the rest are counted.
        text += L"; " + Count(report.needYou.size()) + (report.needYou.size() == 1 ? L" needs you: " : L" need you: ") +
                FirstFew(report.needYou, 5);
    }
    if (report.unreadable != 0) text += L"; " + Count(report.unreadable) + L" could not be read";
    if (report.notWritten != 0) text += L"; " + Count(report.notWritten) + L" could not be saved";
    return text + L". Ctrl+Z takes the series back; Ctrl+Shift+Page Down goes to the next frame without an output";
}

std::wstring SeriesUndoneSentence(const StatusFacts::SeriesUndone& undone) {
    std::wstring text = L"Took the series back: " + Count(undone.removed) +
                        (undone.removed == 1 ? L" output removed" : L" outputs removed");
    // Outputs changed after the run are left in place and counted apart from those removed.
    if (undone.kept != 0) text += L"; " + Count(undone.kept) + L" changed since " + (undone.kept == 1 ? L"is" : L"are") + L" kept";
    if (undone.failed != 0) text += L"; " + Count(undone.failed) + L" could not be removed";
    return text;
}

std::wstring StatusText(const StatusFacts& facts) {
    if (facts.seriesProgress) {
        return L"Marking " + Count(facts.seriesProgress->done) + L" of " + Count(facts.seriesProgress->count) +
               L"; Escape stops. Folder: " + facts.folder;
    }
    if (facts.noUnmarked) return *facts.noUnmarked + L". Folder: " + facts.folder;
    if (facts.noStep) return NoStepSentence(*facts.noStep) + L". Folder: " + facts.folder;
    // The circle sentence is used once there is anything to say about a circle: a frame shown, a
    // press, a save, or a circle other than the default one.
    std::wstring text = facts.shown || facts.marking || facts.saved || facts.trailer != TrailerCircle{}
                            ? CircleSentence(facts)
                            : std::wstring(L"No frame loaded");
    // Empty sentences are skipped, so no stray separator appears.
    for (const std::wstring& sentence : {SuggestionSentence(facts), OutputSentence(facts), DraftSentence(facts.drafts)}) {
        if (!sentence.empty()) text += L". " + sentence;
    }
    // From here on each event goes in front, so the last one added comes first: a declined save,
    // the series report, the undo, the journal failure, the end of the series, then the retyped
    // box, then the circle sentence.
    if (facts.retyped) {
        text = L"Save writes " + facts.retyped->saveName + L", for the frame shown; Load opens frame " +
               facts.retyped->boxText + L". " + text;
    }
    if (facts.notFound) text = EndSentence(facts) + L". " + text;
    if (facts.journalFailure) text = *facts.journalFailure + L". " + text;
    if (facts.seriesUndone) text = SeriesUndoneSentence(*facts.seriesUndone) + L". " + text;
    if (facts.seriesReport) text = SeriesReportSentence(*facts.seriesReport) + L". " + text;
    if (facts.declined) text = L"Nothing written: " + *facts.declined + L" is as it was. " + text;
    return text + L". Folder: " + facts.folder;
}

}  // namespace zunar
