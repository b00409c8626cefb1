#include "session/frame_session.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/file_paths.h"
#include "memory_store.h"

namespace zunar {
namespace {

using testing::MemoryStore;

const std::wstring Folder = L"C:\\series";
std::wstring PathIn(const std::wstring& name) { return JoinPath(Folder, name); }

FrameData Pattern(int seed, TrailerCircle circle = {}) {
    FrameData frame{};
    for (std::size_t i = 0; i < SampleBytes; ++i) frame[i] = static_cast<std::uint8_t>(i * 7 + seed);
    frame[TrailerCentreX] = static_cast<std::uint8_t>(circle.x);
    frame[TrailerCentreY] = static_cast<std::uint8_t>(circle.y);
    frame[TrailerRadius] = static_cast<std::uint8_t>(circle.radius);
    return frame;
}

bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class FrameSessionTest : public ::testing::Test {
protected:
    void SetUp() override { session_.StartIn(Folder); }

    CommandResult LoadNumber(const std::wstring& number) {
        session_.SetNumberText(number);
        return session_.Load();
    }
    // Plans the save and answers its question, if any, with `yes`.
    std::optional<std::wstring> SaveAnswering(bool yes) {
        const auto planned = session_.PlanSave();
        const SavePlan& plan = std::get<SavePlan>(planned);
        if (plan.question && !yes) {
            session_.DeclineSave(plan);
        } else {
            EXPECT_TRUE(session_.Save(plan).done);
        }
        return plan.question;
    }
    std::wstring Status() const { return StatusText(session_.Status()); }

    MemoryStore store_;
    FrameSession session_{store_};
};

TEST_F(FrameSessionTest, ALoadThatCannotHappenChangesNothingAndNamesTheShownFrameAgain) {
    store_.Put(PathIn(L"zunar005.bin"), Pattern(5));
    ASSERT_TRUE(LoadNumber(L"005").done);
    const std::uint64_t version = session_.ImageVersion();
    for (const wchar_t* number : {L"006", L"1:x"}) {
        SCOPED_TRACE(number);
        const CommandResult result = LoadNumber(number);
        EXPECT_FALSE(result.done);
        ASSERT_TRUE(result.notice);
        EXPECT_EQ(result.notice->kind, Notice::Kind::Error);
        EXPECT_TRUE(result.selectNumberBox);
        EXPECT_EQ(session_.NumberText(), L"005");
        EXPECT_EQ(session_.Frame(), Pattern(5));
        EXPECT_EQ(session_.ImageVersion(), version);
    }
}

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
    session_.Press(40, 30);
    session_.Release(52, 35);
    session_.SetNumberText(L"01");
    EXPECT_EQ(session_.SaveName(), L"zunar0005.bin");
    EXPECT_TRUE(Has(Status(), L"Save writes zunar0005.bin")) << Status();
    EXPECT_EQ(SaveAnswering(true), std::nullopt);
    EXPECT_EQ(store_.Get(PathIn(L"zunar0005.bin")), Pattern(5, {40, 30, 13}));
    EXPECT_EQ(store_.Get(PathIn(L"zunar001.bin")), Pattern(1)) << "frame 001's input untouched";
}

TEST_F(FrameSessionTest, BeforeAnyLoadSaveUsesTheBoxAndNeverReplacesAnotherPictureUnasked) {
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1));
    session_.SetNumberText(L"01");
    session_.Press(40, 30);
    session_.Release(40, 30);
    store_.reads = 0;
    const std::optional<std::wstring> question = SaveAnswering(false);
    ASSERT_TRUE(question);
    EXPECT_TRUE(Has(*question, L"zunar001.bin")) << *question;
    EXPECT_EQ(store_.reads, 1) << "the existing file is read once";
    EXPECT_EQ(store_.writes, 0);
    EXPECT_EQ(store_.Get(PathIn(L"zunar001.bin")), Pattern(1));
    EXPECT_TRUE(Has(Status(), L"Nothing written: zunar001.bin")) << Status();
    EXPECT_TRUE(SaveAnswering(true));
    EXPECT_EQ(store_.Get(PathIn(L"zunar001.bin")), session_.Frame());
    session_.Press(10, 10);
    session_.Release(12, 10);
    EXPECT_EQ(SaveAnswering(false), std::nullopt) << "the same picture with another circle asks nothing";
    EXPECT_EQ(TrailerOf(store_.Get(PathIn(L"zunar001.bin"))), (TrailerCircle{10, 10, 2}));
}

TEST_F(FrameSessionTest, AFailedWriteIsToldAndRecordsNoSave) {
    store_.Put(PathIn(L"zunar003.bin"), Pattern(3));
    LoadNumber(L"003");
    store_.failWrites = L"The disk is full.";
    const auto planned = session_.PlanSave();
    const CommandResult result = session_.Save(std::get<SavePlan>(planned));
    EXPECT_FALSE(result.done);
    ASSERT_TRUE(result.notice);
    EXPECT_EQ(result.notice->text, L"The disk is full.");
    EXPECT_FALSE(session_.Status().saved);
}

// The suggester sees the frame and, when a step leaves a frame whose circle
// was marked, accepted or saved, that circle.
TEST_F(FrameSessionTest, AStepCarriesTheCircleOfTheFrameLeftAsThePrior) {
    std::vector<std::optional<TrailerCircle>> priors;
    session_.SetSuggester([&](const FrameData&, const std::optional<TrailerCircle>& prior) {
        priors.push_back(prior);
        return std::optional<TrailerCircle>(TrailerCircle{30, 30, 8});
    });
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
    EXPECT_EQ(priors, (std::vector<std::optional<TrailerCircle>>{
                          std::nullopt, std::nullopt, TrailerCircle{30, 30, 8}, TrailerCircle{40, 30, 5}}));
    EXPECT_TRUE(Has(Status(), L"Suggested (30, 30, 8): Ctrl+Enter accepts")) << Status();
    session_.Step(+1);
    session_.Step(+1);
    session_.Step(+1);  // past the end
    EXPECT_TRUE(Has(Status(), L"No zunar005.bin in C:\\series")) << Status();
    EXPECT_EQ(session_.ShownNumber(), L"004");
}

TEST_F(FrameSessionTest, SuggestionsOffOfferNothingAndOnAgainOfferForTheFrameShown) {
    bool confident = false;
    session_.SetSuggester([&](const FrameData&, const std::optional<TrailerCircle>&) {
        return confident ? std::optional<TrailerCircle>(TrailerCircle{5, 6, 7}) : std::nullopt;
    });
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1, {9, 9, 9}));
    LoadNumber(L"001");
    EXPECT_TRUE(Has(Status(), L"No confident circle to suggest")) << Status();
    confident = true;
    session_.SetSuggestionsOn(false);
    EXPECT_EQ(session_.Editor().OfferedSuggestion(), std::nullopt);
    EXPECT_FALSE(Has(Status(), L"suggest")) << Status();
    session_.SetSuggestionsOn(true);
    EXPECT_EQ(session_.Editor().OfferedSuggestion(), (TrailerCircle{5, 6, 7})) << "a frame with a circle gets one too";
    EXPECT_EQ(TrailerOf(session_.Frame()), (TrailerCircle{9, 9, 9})) << "nothing enters the frame unaccepted";
}

TEST_F(FrameSessionTest, AnotherFolderStartsOverKeepingOnlyTheNumber) {
    store_.Put(PathIn(L"zunar001.bin"), Pattern(1));
    LoadNumber(L"001");
    session_.Press(40, 30);
    session_.SwitchFolder(L"D:\\other");
    EXPECT_FALSE(session_.Editor().Marking());
    EXPECT_EQ(session_.Frame(), FrameData{});
    EXPECT_EQ(session_.ShownNumber(), std::nullopt);
    EXPECT_EQ(session_.NumberText(), L"001");
    EXPECT_TRUE(session_.PictureShown()) << "the old folder's frame must not stay on screen";
    EXPECT_FALSE(session_.Editor().SaveEnabled());
}

}  // namespace
}  // namespace zunar
