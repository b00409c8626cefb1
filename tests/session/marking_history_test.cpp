/*
 * Checks MarkingHistory as an undo stack of marking snapshots. Start sets the first state and
 * clears all history. Record makes a new present and drops anything that could have been redone.
 * Undo and Redo move the present one step and return it, staying put at either end.
 */
#include "session/marking_history.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

// Marked fills each marking field from the one circle, so the steps below can tell snapshots apart
// by their circle.
MarkingSnapshot Marked(std::uint8_t x, std::uint8_t y, std::uint8_t r) {
    MarkingSnapshot s;
    s.trailer = {x, y, r};
    s.centreX = x;
    s.centreY = y;
    s.radius = r;
    s.saveEnabled = true;
    s.boxes = {x, y, r};
    s.circleMarked = true;
    return s;
}

// Loaded sets fields that Marked leaves alone, so the loaded state can never equal a marked one.
MarkingSnapshot Loaded() {
    MarkingSnapshot s;
    s.trailer = {20, 20, 9};  // a frame that carries a circle of its own
    s.boxes.circleX = 3;
    s.suggestionShown = true;
    return s;
}

TEST(MarkingHistory, UndoAndRedoWalkTheStepsAndStopAtBothEnds) {
    MarkingHistory history;
    history.Start(Loaded());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    history.Record(Marked(40, 30, 13));
    history.Record(Marked(41, 30, 13));
    history.Record(Marked(41, 30, 14));

    struct Step {
        const char* action;
        MarkingSnapshot shows;
        bool canUndo, canRedo;
    };
    // The fourth undo and the last redo repeat the step before them: at either end the present is
    // returned unchanged and the flags keep their values.
    const Step steps[] = {
        {"undo", Marked(41, 30, 13), true, true},  {"undo", Marked(40, 30, 13), true, true},
        {"undo", Loaded(), false, true},           {"undo", Loaded(), false, true},
        {"redo", Marked(40, 30, 13), true, true},  {"redo", Marked(41, 30, 13), true, true},
        {"redo", Marked(41, 30, 14), true, false}, {"redo", Marked(41, 30, 14), true, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        const MarkingSnapshot& got = std::string(s.action) == "undo" ? history.Undo() : history.Redo();
        EXPECT_EQ(got, s.shows) << "step " << i << " (" << s.action << ")";
        EXPECT_EQ(history.Present(), s.shows) << "step " << i;
        EXPECT_EQ(history.CanUndo(), s.canUndo) << "step " << i;
        EXPECT_EQ(history.CanRedo(), s.canRedo) << "step " << i;
        ++i;
    }
}

TEST(MarkingHistory, AMarkingAfterAnUndoDropsWhatCouldBeRedone) {
    MarkingHistory history;
    history.Start(Loaded());
    history.Record(Marked(40, 30, 13));
    history.Record(Marked(50, 30, 13));
    history.Undo();
    // Recording after the undo drops Marked(50, 30, 13), so the new step sits right above
    // Marked(40, 30, 13).
    history.Record(Marked(10, 10, 2));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(), Marked(40, 30, 13));
    EXPECT_EQ(history.Redo(), Marked(10, 10, 2));
}

TEST(MarkingHistory, ALoadStartsANewHistory) {
    MarkingHistory history;
    history.Start(Loaded());
    history.Record(Marked(40, 30, 13));
    history.Undo();
    MarkingSnapshot next;
    next.saveEnabled = true;
    history.Start(next);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Present(), next);
    // With nothing to redo, Redo returns the present, which here is the snapshot the second Start
    // gave.
    EXPECT_EQ(history.Redo(), next);
}

}  // namespace
}  // namespace zunar
