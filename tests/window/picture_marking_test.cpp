// The mouse on the picture: marking a circle and reading the samples under
// the pointer, through real pointer messages to a real window.
#include <gtest/gtest.h>

#include "session/circle_marking.h"
#include "window/form_fixture.h"

namespace zunar {
namespace {

using testing::Magenta;
using testing::PatternFrame;
using testing::ReadBytes;

class PictureMarking : public testing::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        if (HasFatalFailure()) return;
        frame_ = PatternFrame(11);
        LoadFrame(L"001", frame_);
    }

    // The four outermost points of a circle.
    static std::array<POINT, 4> ExtremePoints(int x, int y, int r) {
        return {POINT{x - r, y}, POINT{x + r, y}, POINT{x, y - r}, POINT{x, y + r}};
    }
    void ExpectCircle(const std::vector<PixelQuad>& image, int x, int y, int r) {
        for (const POINT p : ExtremePoints(x, y, r)) {
            EXPECT_EQ(ColourAt(image, p.x, p.y), Magenta) << "circle " << x << "," << y << " r " << r << " at "
                                                          << p.x << "," << p.y;
        }
    }
    void ExpectNoCircle(const std::vector<PixelQuad>& image, int x, int y, int r) {
        for (const POINT p : ExtremePoints(x, y, r)) {
            EXPECT_NE(ColourAt(image, p.x, p.y), Magenta) << "no circle " << r << " at " << p.x << "," << p.y;
        }
    }
    std::array<std::uint8_t, 3> Trailer() const {
        const FrameData& f = Frame();
        return {f[TrailerCentreX], f[TrailerCentreY], f[TrailerRadius]};
    }

    FrameData frame_{};
};

TEST_F(PictureMarking, PressDragReleaseMarksAndRecordsTheCircle) {
    Press(40, 30);
    EXPECT_TRUE(Marking());
    EXPECT_FALSE(Enabled(IdCommandSave));
    EXPECT_EQ(Text(IdTextCircleX), L" 40");
    EXPECT_EQ(Text(IdTextCircleY), L" 30");
    Move(46, 33);
    Move(52, 35);
    EXPECT_EQ(Text(IdTextR), L" 13");
    Release(52, 35);

    EXPECT_FALSE(Marking());
    EXPECT_EQ(Radius(), 13);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{40, 30, 13}));
    EXPECT_EQ(Text(IdTextR), L" 13");
    EXPECT_TRUE(Enabled(IdCommandSave));
    const auto image = PictureImage();
    ExpectCircle(image, 40, 30, 13);
    EXPECT_NE(ColourAt(image, 40, 30), Magenta);
    ExpectNoCircle(image, 40, 30, 7);  // the first rubber band was wiped by the second

    Click(IdCommandSave);
    const auto saved = ReadBytes("zunar0001.bin");
    ASSERT_EQ(saved.size(), FrameBytes);
    EXPECT_EQ(std::vector<unsigned char>(saved.end() - 3, saved.end()), (std::vector<unsigned char>{40, 30, 13}));
}

TEST_F(PictureMarking, EveryButtonMarks) {
    struct Case {
        UINT down, up;
        WPARAM buttons;
    };
    for (const Case c : {Case{WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON}, Case{WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
                         Case{WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON1}}) {
        Press(20, 20, c.down, c.buttons);
        Release(20, 25, c.up);
        EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{20, 20, 5})) << c.down;
        EXPECT_EQ(::GetCapture(), nullptr) << "the pointer is let go at the release";
    }
}

TEST_F(PictureMarking, AClickWithoutDragRecordsRadiusZeroWhichLoadsAsNoCircle) {
    Press(10, 20);
    Release(10, 20);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{10, 20, 0}));
    Click(IdCommandSave);
    SetText(IdTextFileName, L"0001");  // the input name of this text is the file just saved
    Click(IdCommandLoad);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{10, 20, 0}));
    EXPECT_TRUE(Enabled(IdCommandSave));
}

TEST_F(PictureMarking, ReadoutShowsTheRawSamplesUnderThePointer) {
    struct Case {
        int x, y;
        std::size_t luma, vBox, uBox;  // "V" shows Cb, "U" shows Cr
    };
    for (const Case c : {Case{0, 0, 1, 0, 2}, Case{1, 0, 3, 4, 2}, Case{95, 71, 13823, 13824, 13822}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        Move(c.x, c.y, 0);
        EXPECT_EQ(Text(IdTextY), BoxText(frame_[c.luma]));
        EXPECT_EQ(Text(IdTextV), BoxText(frame_[c.vBox]));
        EXPECT_EQ(Text(IdTextU), BoxText(frame_[c.uBox]));
    }
}

TEST_F(PictureMarking, CircleBoxesFollowThePointerOnlyWhenIdle) {
    Move(5, 6, 0);
    EXPECT_EQ(Text(IdTextCircleX), L" 5");
    EXPECT_EQ(Text(IdTextCircleY), L" 6");
    Press(40, 30);
    Move(50, 30);
    EXPECT_EQ(Text(IdTextCircleX), L" 40") << "the centre stays while marking";
    EXPECT_EQ(Text(IdTextCircleY), L" 30");
    EXPECT_EQ(Text(IdTextY), BoxText(SampleAt(frame_, 50, 30).y)) << "the readout follows while marking";
    Release(50, 30);
    Move(7, 8, 0);
    EXPECT_EQ(Text(IdTextCircleX), L" 7");
    EXPECT_EQ(Text(IdTextCircleY), L" 8");
    EXPECT_EQ(Text(IdTextR), L" 10") << "the radius stays";
}

TEST_F(PictureMarking, AnUnreportedReleaseLeavesTheLastRubberBandUntilTheNextPress) {
    Press(48, 36);
    Move(48, 41);  // rubber band of radius 5
    Release(48, 56);  // final circle of radius 20
    auto image = PictureImage();
    ExpectCircle(image, 48, 36, 5);
    ExpectCircle(image, 48, 36, 20);
    Press(10, 10);
    image = PictureImage();
    ExpectNoCircle(image, 48, 36, 5);
    ExpectNoCircle(image, 48, 36, 20);
}

TEST_F(PictureMarking, APressDiscardsALoadedCircleAtOnce) {
    FrameData withCircle = frame_;
    withCircle[TrailerCentreX] = 30;
    withCircle[TrailerCentreY] = 20;
    withCircle[TrailerRadius] = 9;
    LoadFrame(L"003", withCircle);
    ASSERT_FALSE(Enabled(IdCommandSave));
    Press(60, 40);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{0, 0, 0}));
    Release(63, 44);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{60, 40, 5}));
    EXPECT_TRUE(Enabled(IdCommandSave));
}

// Outside the frame there is nothing to read: the sample boxes empty, and
// no byte beyond the frame is looked at.
TEST_F(PictureMarking, DragOutsideThePictureEmptiesTheReadout) {
    Press(2, 2);
    for (const POINT p : {POINT{-50, -40}, POINT{-1, 10}, POINT{10, -1}, POINT{96, 10}, POINT{10, 72}, POINT{300, 200}}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        Move(p.x, p.y);
        EXPECT_EQ(Text(IdTextY), L"");
        EXPECT_EQ(Text(IdTextU), L"");
        EXPECT_EQ(Text(IdTextV), L"");
        EXPECT_EQ(Text(IdTextCircleX), L" 2");
    }
    Move(-50, -40);
    EXPECT_EQ(Text(IdTextR), L" 67");
    Move(3, 2);
    EXPECT_EQ(Text(IdTextY), BoxText(SampleAt(frame_, 3, 2).y));
}

// The radius byte cannot hold more than 255: the rubber band, the radius box
// and the trailer all stop there.
TEST_F(PictureMarking, AReleaseFarAwayHoldsTheRadiusAt255) {
    Press(10, 10);
    Move(410, 10);
    EXPECT_EQ(Text(IdTextR), L" 255");
    Release(410, 10);
    EXPECT_EQ(Radius(), 255);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{10, 10, 255}));
    EXPECT_EQ(Text(IdTextR), L" 255");
}

// A press can only land outside the frame while another button holds the
// pointer; it cannot be a centre, and the gesture under way goes on.
TEST_F(PictureMarking, APressOutsideTheFrameIsNoCentre) {
    Press(20, 20);
    Press(-30, 200, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(Text(IdTextCircleX), L" 20");
    Release(20, 30);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{20, 20, 10}));
}

// When another window takes the pointer mid-gesture, the gesture ends as a
// release where the pointer was last seen.
TEST_F(PictureMarking, LosingThePointerEndsTheGestureAtTheLastPosition) {
    Press(40, 30);
    Move(40, 38);
    ASSERT_EQ(::GetCapture(), Picture());
    ::SetCapture(Control(IdCommandExit));
    ::ReleaseCapture();
    EXPECT_FALSE(Marking());
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{40, 30, 8}));
    EXPECT_TRUE(Enabled(IdCommandSave));
    ExpectCircle(PictureImage(), 40, 30, 8);
    // A release arriving later finds no gesture and changes nothing.
    Release(90, 70);
    EXPECT_EQ(Trailer(), (std::array<std::uint8_t, 3>{40, 30, 8}));
}

}  // namespace
}  // namespace zunar
