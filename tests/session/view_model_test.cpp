/*
 * These tests drive a FrameSession over a MemoryStore through a start, a load, mouse moves and a
 * press. After each stage, ViewOf turns the session into the texts and flags the window shows, and
 * the tests check them.
 */
#include "session/view_model.h"

#include <gtest/gtest.h>

#include "frame/file_paths.h"
#include "memory_store.h"

namespace zunar {
namespace {

TEST(ViewModel, ShowsTheSessionAsTheBoxesAndPictureShouldRead) {
    testing::MemoryStore store;
    FrameSession session(store);
    session.StartIn(L"C:\\f");
    ViewModel view = ViewOf(session);
    // Right after StartIn, the number box shows frame 001, and nothing is loaded or can be saved.
    EXPECT_EQ(view.numberBox, L"001");
    EXPECT_EQ(view.textY, L"");
    EXPECT_FALSE(view.saveEnabled);
    EXPECT_FALSE(view.picture.shown) << "the plain background until a load or press";
    EXPECT_EQ(view.status, L"No frame loaded. Folder: C:\\f");

    FrameData frame{};
    frame[0] = 5;   // Cb of column 0
    frame[1] = 200; // Y
    frame[2] = 250; // Cr
    store.Put(JoinPath(L"C:\\f", L"zunar001.bin"), frame);
    session.Load();
    session.Move(0, 0);
    // Pressing at (0, 0) fixes the centre. Moving to (3, 4) is 5 away, the radius expected later
    // once the press is followed outside the frame.
    session.Press(0, 0);
    session.Move(3, 4);
    view = ViewOf(session);
    // "V" shows Cb and "U" shows Cr, as users of the stored frames read them.
    EXPECT_EQ((std::vector<std::wstring>{view.textY, view.textU, view.textV}),
              (std::vector<std::wstring>{L" 0", L" 0", L" 0"}))
        << "the readout of (3, 4) on a zero row";
    session.Move(0, 0);
    view = ViewOf(session);
    // At (0, 0) the pixel reads Y 200, U 250 from Cr, and V 5 from Cb, each with a leading space.
    EXPECT_EQ((std::vector<std::wstring>{view.textY, view.textU, view.textV}),
              (std::vector<std::wstring>{L" 200", L" 250", L" 5"}));
    // With the pointer back on the centre, the circle's boxes read 0, 0 and a radius of 0.
    EXPECT_EQ((std::vector<std::wstring>{view.textCircleX, view.textCircleY, view.textR}),
              (std::vector<std::wstring>{L" 0", L" 0", L" 0"}));
    EXPECT_TRUE(view.marking);
    EXPECT_TRUE(view.picture.shown);
    session.Move(-5, 0);
    EXPECT_EQ(ViewOf(session).textY, L"") << "outside the frame the boxes are emptied";
    // (-5, 0) is 5 from the centre (0, 0), so the radius box reads 5 even though the pixel boxes
    // are empty.
    EXPECT_EQ(ViewOf(session).textR, L" 5");
}

TEST(ViewModel, SavesTipNamesTheFileWhileTheBoxNamesAnotherFrame) {
    testing::MemoryStore store;
    FrameSession session(store);
    session.StartIn(L"C:\\f");
    store.Put(JoinPath(L"C:\\f", L"zunar005.bin"), FrameData{});
    session.SetTypedNumber(L"005");
    session.Load();
    // The box still names the loaded frame, so the tip is empty.
    EXPECT_EQ(ViewOf(session).saveTip, L"");
    session.SetTypedNumber(L"006");
    // Once the box names frame 006, the tip names the loaded frame's output zunar0005.bin.
    EXPECT_NE(ViewOf(session).saveTip.find(L"zunar0005.bin"), std::wstring::npos) << ViewOf(session).saveTip;
}

}  // namespace
}  // namespace zunar
