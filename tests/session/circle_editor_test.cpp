/*
 * Drives a CircleEditor over a frame whose trailer already holds the circle 20, 21, 9, with the
 * suggestion 30, 31, 7 offered at Start. Each test checks what a command leaves behind: the
 * trailer bytes, the X, Y and R boxes, the overlays, Save's state and the undo history. The
 * trailer is read back through TrailerOf, so a command that writes the frame too early or too late
 * fails the test.
 */
#include "session/circle_editor.h"

#include <gtest/gtest.h>

namespace zunar {
namespace {

using Kind = Overlay::Kind;

// frame_ is declared before editor_, so it is built first and the editor is handed a frame that
// already exists; swapping the two members would hand the editor a frame not yet constructed.
class CircleEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_[TrailerCentreX] = 20;  // a frame that carries a circle of its own
        frame_[TrailerCentreY] = 21;
        frame_[TrailerRadius] = 9;
        // The second argument is what OfferedSuggestion reports until Escape or a press removes
        // it; the first is false in every test here.
        editor_.Start(false, TrailerCircle{30, 31, 7});
    }
    TrailerCircle Trailer() const { return TrailerOf(frame_); }

    FrameData frame_{};
    CircleEditor editor_{frame_};
};

TEST_F(CircleEditorTest, ADragMarksTheCircleAReleaseWouldRecord) {
    editor_.Press({40, 30});
    EXPECT_TRUE(editor_.Marking());
    EXPECT_EQ(Trailer(), (TrailerCircle{0, 0, 0})) << "no circle while the press lasts";
    EXPECT_FALSE(editor_.SaveEnabled());
    EXPECT_EQ(editor_.Overlays(), std::vector<Overlay>{}) << "the press wipes the picture and the suggestion";
    // From the centre 40, 30 the pointer at 50, 30 is 10 away, so only R changes, to 10.
    editor_.Move({50, 30});
    EXPECT_EQ(editor_.Boxes(), (BoxNumbers{40, 30, 10})) << "X and Y keep the centre, R follows";
    // The release is sqrt(12 * 12 + 5 * 5) = 13 from the centre, and 13 is the radius written to
    // the trailer.
    editor_.Release({52, 35});
    EXPECT_EQ(Trailer(), (TrailerCircle{40, 30, 13}));
    EXPECT_EQ(editor_.Boxes(), (BoxNumbers{40, 30, 13}));
    EXPECT_TRUE(editor_.SaveEnabled());
    EXPECT_FALSE(editor_.Marking());
    // The last move's rubber band stays beside the final circle until the next wipe.
    EXPECT_EQ(editor_.Overlays(),
              (std::vector<Overlay>{{Kind::Marked, {40, 30, 10}}, {Kind::Marked, {40, 30, 13}}}));
    editor_.Move({3, 4});
    EXPECT_EQ(editor_.Boxes(), (BoxNumbers{3, 4, 13})) << "idle moves show the pointer in X and Y";
}

TEST_F(CircleEditorTest, EscapeCallsADragOffAndOtherwisePutsTheSuggestionAway) {
    editor_.Press({40, 30});
    editor_.Move({45, 30});
    // Escape is called three times: first it ends the drag and restores the loaded trailer and the
    // suggestion, then it hides the suggestion, then it finds nothing to act on and returns false.
    EXPECT_TRUE(editor_.Escape());
    EXPECT_FALSE(editor_.Marking());
    EXPECT_EQ(Trailer(), (TrailerCircle{20, 21, 9})) << "the loaded trailer back";
    EXPECT_EQ(editor_.OfferedSuggestion(), (TrailerCircle{30, 31, 7})) << "and the suggestion with it";
    editor_.Release({60, 30});
    EXPECT_EQ(Trailer(), (TrailerCircle{20, 21, 9})) << "the release after Escape finds nothing to finish";
    EXPECT_TRUE(editor_.Escape());
    EXPECT_EQ(editor_.OfferedSuggestion(), std::nullopt);
    EXPECT_FALSE(editor_.Escape()) << "nothing left to call off";
    editor_.Undo();
    EXPECT_EQ(editor_.OfferedSuggestion(), std::nullopt) << "putting it away was no step";
}

TEST_F(CircleEditorTest, AcceptingTheSuggestionIsAReleaseThereAndOneUndoStep) {
    // A second editor on a copy of the frame draws the same circle by hand, 30, 31 to 37, 31
    // giving radius 7, so accepting must leave exactly the state a drag would.
    FrameData handFrame = frame_;
    CircleEditor hand(handFrame);
    hand.Start(false, std::nullopt);
    hand.Press({30, 31});
    hand.Release({37, 31});

    ASSERT_TRUE(editor_.AcceptSuggestion());
    EXPECT_EQ(Trailer(), TrailerOf(handFrame));
    EXPECT_EQ(editor_.Boxes(), hand.Boxes());
    EXPECT_EQ(editor_.SaveEnabled(), hand.SaveEnabled());
    EXPECT_EQ(editor_.Overlays(), (std::vector<Overlay>{{Kind::Marked, {30, 31, 7}}}));
    EXPECT_FALSE(editor_.AcceptSuggestion()) << "taken already";
    editor_.Undo();
    EXPECT_EQ(Trailer(), (TrailerCircle{20, 21, 9}));
    EXPECT_EQ(editor_.Overlays(), (std::vector<Overlay>{{Kind::Suggested, {30, 31, 7}}})) << "undo offers it again";
    editor_.Redo();
    EXPECT_EQ(Trailer(), (TrailerCircle{30, 31, 7}));
}

TEST_F(CircleEditorTest, KeysChangeOnlyACircleMarkedSinceTheLoadAndWaitForADrag) {
    editor_.Nudge(Nudge::Right);
    EXPECT_EQ(Trailer(), (TrailerCircle{20, 21, 9})) << "the loaded circle is not nudged";
    editor_.MarkFirst();
    // With no pointer involved, MarkFirst puts a radius 0 circle at 48, 36, which is half of the
    // 96 by 72 frame that the off-frame test below assumes.
    EXPECT_EQ(Trailer(), (TrailerCircle{48, 36, 0}));
    editor_.MarkFirst();
    editor_.Nudge(Nudge::Larger);
    editor_.Nudge(Nudge::Left);
    EXPECT_EQ(Trailer(), (TrailerCircle{47, 36, 1}));
    EXPECT_EQ(editor_.Boxes(), (BoxNumbers{47, 36, 1}));
    editor_.Press({10, 10});
    // Undo during the drag removes no step, as the history walked back below shows.
    editor_.Undo();
    editor_.Nudge(Nudge::Up);
    EXPECT_TRUE(editor_.Marking()) << "undo and the keys wait for the drag";
    editor_.Release({10, 12});
    // Walking back, Left, Larger and the first MarkFirst each undo one step. The second MarkFirst
    // added none, so the fourth undo reaches the loaded circle and the fifth finds nothing left.
    for (const TrailerCircle expected : {TrailerCircle{47, 36, 1}, TrailerCircle{48, 36, 1}, TrailerCircle{48, 36, 0},
                                         TrailerCircle{20, 21, 9}, TrailerCircle{20, 21, 9}}) {
        editor_.Undo();
        EXPECT_EQ(Trailer(), expected);
    }
    EXPECT_FALSE(editor_.SaveEnabled()) << "as the load left it";
}

TEST_F(CircleEditorTest, APressOutsideTheFrameStartsNothing) {
    // Each point is left of 0, at or past 96 across, at or past 72 down, or half a pixel above the
    // top.
    for (const auto& [x, y] : {std::pair{-1.0f, 5.0f}, {96.0f, 5.0f}, {5.0f, 72.0f}, {-0.5f, 3.0f}, {3.0f, -0.5f},
                               {95.5f, 71.5f - 72.0f}}) {
        editor_.Press({x, y});
        EXPECT_FALSE(editor_.Marking()) << x << ", " << y;
    }
    EXPECT_EQ(Trailer(), (TrailerCircle{20, 21, 9}));
    editor_.Press({95.5f, 71.5f});
    EXPECT_TRUE(editor_.Marking()) << "within the last pixel is on the frame";
}

}  // namespace
}  // namespace zunar
