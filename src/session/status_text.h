// What the status bar says: a plain function of what the window knows about
// the folder, the frame on display, its circle and the output file, so that
// every sentence can be checked without a screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame_data.h"
#include "frame/trailer_circle.h"

namespace zunar {

struct StatusFacts {
    std::wstring folder;                  // where frames are read and written
    struct NotFound {
        std::wstring name;  // the input file a step looked for
        int step = 0;
    };
    std::optional<NotFound> notFound;  // a step found no such file: the end of the series
    struct NoStep {
        std::wstring from;  // the number text there is no step from
        int step = 0;
    };
    std::optional<NoStep> noStep;  // a step that has no number to go to
    std::optional<std::wstring> shown;    // the file name of the frame on display
    bool marking = false;                 // a press on the picture is under way
    TrailerCircle trailer;                // the circle the frame records now
    std::optional<TrailerCircle> loaded;  // the circle it recorded when it was loaded
    struct Saved {
        std::wstring name;
        TrailerCircle circle;
    };
    std::optional<Saved> saved;  // the last save, while the frame still records that circle
    struct Output {
        std::wstring name;
        std::optional<TrailerCircle> circle;  // what the file holds; nothing when there is no such file
    };
    std::optional<Output> output;  // the output file of the frame on display, as last seen
    // The number box names another frame than the one shown: its text, and
    // the file that Save writes all the same (the shown frame's own output).
    struct Retyped {
        std::wstring boxText;
        std::wstring saveName;
    };
    std::optional<Retyped> retyped;
    std::optional<std::wstring> declined;  // a save the user said No to: the file left as it was
    std::optional<std::wstring> journalFailure;  // why the last save's row is not in the journal
    struct SeriesProgress {
        std::size_t done = 0;
        std::size_t count = 0;
    };
    std::optional<SeriesProgress> seriesProgress;  // a series run under way
    struct SeriesReport {
        std::size_t marked = 0;
        std::vector<std::wstring> needYou;  // number texts
        std::size_t unreadable = 0;
        std::size_t notWritten = 0;
        std::optional<SeriesProgress> stoppedAt;  // stopped by the user before the end
    };
    std::optional<SeriesReport> seriesReport;  // a series run just ended
    struct SeriesUndone {
        std::size_t removed = 0;
        std::size_t kept = 0;
        std::size_t failed = 0;
    };
    std::optional<SeriesUndone> seriesUndone;  // a series just taken back
    std::optional<std::wstring> noUnmarked;    // no frame without an output that way: which way
    // What the program proposes for the frame shown: nothing asked (no frame),
    // switched off by the user, no confident circle, or one offered.
    enum class Suggestion { Off, SwitchedOff, None, Offered };
    Suggestion suggestion = Suggestion::Off;
    TrailerCircle suggested;  // when Offered
    std::vector<std::wstring> drafts;  // other frames whose marks are not saved: their input files
};

// "x, y, radius r" style text of a circle: "(48, 36, 12)".
std::wstring CircleText(const TrailerCircle& circle);

// The facts in the order they are used: what just happened, what is marked
// or suggested, what the output file holds, marks left unsaved on other
// frames, then the folder.
std::wstring StatusText(const StatusFacts& facts);

}  // namespace zunar
