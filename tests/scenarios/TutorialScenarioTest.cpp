/*
 * Drives the headless game into a stage and walks its tutorial by taps, clicks and key presses,
 * checking the shown hint, the highlight, the page underneath and the stored skip preference. The
 * fixture loads the configuration, opens the stage select and installs the key bindings; a test
 * then usually calls Enter, waits for a hint and sends input, with a short run after each tap or
 * key so the game can react. A hint is a pair of step and index within the step. The last test
 * checks how step counts expand into hints, with no game at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/FocusNavigator.h"
#include "app/KeyBindings.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/HighlightCutout.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/KeyMap.h"
#include "render/Motion.h"
#include "render/PointerInput.h"
#include "shell/TutorialPresenter.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"

namespace {

using App::PageType;
using App::TutorialPresenter;
using Hint = std::pair<int32_t, int32_t>;

// Something drawn on an otherwise empty part of the page.
void ShowSomethingOn(Engine::GameObject& part) {
    // A child with an Image is enough for the part to count as shown; the first test relies on it
    // to find hint (8, 0) in its series.
    part.CreateChild("Board").AddComponent<Engine::Image>();
}

// The real game on the stage-select page, played by pointer taps and keys as in the window.
class TutorialScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.LoadConfiguration());
        // Boards that already exist are kept; they are generated only when the list is empty.
        if (app().QuestBoardList.empty()) app().GenerateAllBoard();
        app().SetCurrentPage(PageType::STAGE_SELECT);
        game.RunFor(0.5);
        App::KeyBindings::Install(keys, game.scene(), pointer, focus);
    }

    App::AppState& app() { return *game.core().appState; }
    App::InGameState& stage() { return *game.core().inGameState; }
    // Looked up by path and dereferenced at each call, so the board page must exist by then.
    Engine::GameObject& overlay() { return *game.Find("BoardPage/TutorialOverlay"); }
    TutorialPresenter& tutorial() { return *overlay().GetComponent<TutorialPresenter>(); }
    Engine::HighlightCutout& cutout() { return *tutorial().unmask; }
    // A preference that was never written reads as 0, the same as not skipped.
    int32_t skipPreference() { return game.scene().preferences().GetInt("IS_TUTORIAL_SKIPED", 0); }

    // Enters the focused world's stage with the given stage count and waits for the page to settle.
    void Enter(int32_t stageCount = 0) {
        auto& user = *game.core().userState;
        auto counts = user.StageCountList();
        // The list is edited as a copy and set back whole. An empty one first gets three zero
        // entries, so that index 0 exists.
        if (counts.empty()) counts.assign(3, 0);
        counts[0] = stageCount;
        user.SetStageCountList(counts);
        // Gives the page time to take up the new count before the button is clicked.
        game.RunFor(0.2);
        ASSERT_TRUE(game.Click("StageSelectPage/Worlds/EnterButton"));
        // A failed ASSERT here returns from Enter only and the calling test goes on, so tests
        // check the page or the hint again themselves.
        ASSERT_TRUE(game.StepUntil([&] { return app().CurrentPage() == PageType::INGMAE_BOARD; }));
    }
    void Leave() {
        app().SetCurrentPage(PageType::STAGE_SELECT);
        game.RunFor(0.5);
    }
    // Waits until the tutorial shows a hint and the overlay takes taps.
    bool WaitForHint() {
        // A hint being set is not enough: the overlay must also accept input and be practically
        // opaque, or the next tap could come too early.
        return game.StepUntil([&] {
            auto* motion = overlay().GetComponent<Render::Motion>();
            return tutorial().shownHint && app().IsTutorialOpened() && motion && motion->IsInteractive() &&
                   motion->Alpha() >= 0.99f;
        });
    }
    bool TutorialClosed() {
        // Waits for the overlay to be hidden as well as for the state to clear, so that later
        // input meets the page and not a closing overlay.
        return game.StepUntil([&] {
            auto* motion = overlay().GetComponent<Render::Motion>();
            return !app().IsTutorialOpened() && !tutorial().shownHint && motion && motion->IsHidden();
        });
    }
    void Tap(Engine::Vec2 at) {
        pointer.Tap(at);
        game.RunFor(0.1);
    }
    void Press(const char* key) {
        keys.Press(key);
        game.RunFor(0.1);
    }
    std::string HintText() { return tutorial().text->text(); }
    // The hints a player meets: those of the steps whose part the page shows.
    std::vector<Hint> ShownHints() {
        std::vector<Hint> shown;
        // Keeps the order of HintList and drops the hints of steps whose target shows nothing. The
        // step number indexes targetRectList, so each step with hints needs a target there.
        for (const Hint& hint : TutorialPresenter::HintList(tutorial().dataList))
            if (!TutorialPresenter::ShowsNothing(*tutorial().targetRectList[hint.first])) shown.push_back(hint);
        return shown;
    }

    // Must stay the first member: pointer and focus are built from its scene, and members are
    // constructed in declaration order and destroyed in reverse.
    App::HeadlessGame game{App::HeadlessGame::Setup{}};
    Render::PointerInput pointer{game.scene()};
    App::FocusNavigator focus{game.scene()};
    Render::KeyMap keys;
};

TEST_F(TutorialScenarioTest, TheFirstStageWalksThroughEveryHintByTapsOnTheHighlight) {
    // The world's own board is on show, so its step is part of the series.
    ShowSomethingOn(*game.Find("BoardPage/WorldSkillBoardAnchor"));
    Enter();
    ASSERT_TRUE(WaitForHint()) << "opens by itself a second into world 0, stage 0";
    ASSERT_EQ(tutorial().dataList.size(), 16u);
    // More hints than steps, because a step can hold several: step 1 has (1, 0) and (1, 1).
    ASSERT_EQ(TutorialPresenter::HintList(tutorial().dataList).size(), 21u);
    const std::vector<Hint> hints = ShownHints();
    // Step 8 points at the world's board, so it is in the list only because the board was given
    // something to show.
    EXPECT_NE(std::find(hints.begin(), hints.end(), Hint(8, 0)), hints.end());
    for (const Hint& hint : hints) {
        SCOPED_TRACE("step " + std::to_string(hint.first) + ", hint " + std::to_string(hint.second));
        ASSERT_EQ(tutorial().shownHint, hint);
        EXPECT_EQ(cutout().Target(), tutorial().targetRectList[hint.first]);
        const std::string key = TutorialPresenter::TextKey(hint.first, hint.second);
        EXPECT_EQ(HintText(), App::StringTableModel::GetString(key));
        // If the table handed back the key for a missing text, the comparison above could still
        // pass; this rules that out.
        EXPECT_NE(HintText(), key) << "every hint has its text";
        // Read before the tap, which moves the highlight on to the next hint.
        const Engine::Rect hole = cutout().Hole();
        EXPECT_GT(hole.width, 0);
        EXPECT_GT(hole.height, 0);
        // The hint's text box never covers the highlight.
        const Engine::Rect box = Engine::HighlightCutout::LayoutRectOf(*overlay().Find("Hint"));
        // Only the vertical extent counts. With a hole from y 100 to 150, the box must end at 100
        // or above, or begin at 150 or below; touching edges are allowed.
        EXPECT_TRUE(box.y + box.height <= hole.y || box.y >= hole.y + hole.height);
        Tap(hole.Center());
    }
    ASSERT_TRUE(TutorialClosed());
    EXPECT_EQ(skipPreference(), 0) << "finishing is not skipping";

    // Finished without a skip: the first stage brings it again.
    Leave();
    Enter();
    EXPECT_TRUE(WaitForHint());
    EXPECT_EQ(tutorial().shownHint, Hint(0, 0));
}

TEST_F(TutorialScenarioTest, TapsOutsideTheHighlightReachNothing) {
    Enter();
    ASSERT_TRUE(WaitForHint());
    auto& hero = *stage().InGameUser;
    const int32_t rolls = hero.RemainingCount();
    // A copy of the dice, so that a selection changed by a stray tap shows up in the comparison
    // after the loop.
    const auto dice = stage().DiceTable->diceList;
    // The first hint highlights the stage name: the roll button, a die, the boards and the hint box are
    // all outside it.
    for (Engine::Vec2 at : {Engine::Vec2{530, 1183}, Engine::Vec2{80, 1030}, Engine::Vec2{180, 260},
                            Engine::Vec2{360, 700}, Engine::Vec2{360, 170}, Engine::Vec2{655, 46}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        Tap(at);
        EXPECT_EQ(tutorial().shownHint, Hint(0, 0));
        EXPECT_EQ(hero.RemainingCount(), rolls);
        EXPECT_EQ(app().CurrentPopup(), App::MiniPopupType::NONE);
        EXPECT_EQ(app().CurrentPage(), PageType::INGMAE_BOARD);
    }
    for (size_t i = 0; i < dice.size(); ++i) EXPECT_EQ(stage().DiceTable->diceList[i].isSelected, dice[i].isSelected);
    // A tap inside the highlight does move on, which shows that the taps above were delivered and
    // had no effect because of where they landed.
    Tap(cutout().Hole().Center());
    EXPECT_EQ(tutorial().shownHint, Hint(1, 0));
    // The roll button is highlighted now, and a tap on it only moves the tutorial on.
    Tap(cutout().Hole().Center());
    EXPECT_EQ(tutorial().shownHint, Hint(1, 1));
    EXPECT_EQ(hero.RemainingCount(), rolls);
}

TEST_F(TutorialScenarioTest, KeysWalkTheHintsAndEscapeSkips) {
    Enter();
    ASSERT_TRUE(WaitForHint());
    auto& hero = *stage().InGameUser;
    const int32_t rolls = hero.RemainingCount();
    Press("Space");
    EXPECT_EQ(tutorial().shownHint, Hint(1, 0));
    Press("Return");
    EXPECT_EQ(tutorial().shownHint, Hint(1, 1));
    // Keys of the page below do nothing while the tutorial is up.
    Press("1");
    EXPECT_FALSE(stage().DiceTable->IsSelected());
    Press("Space");
    EXPECT_EQ(tutorial().shownHint, Hint(2, 0));
    // Covers both presses of Space so far; either would have used up a roll had it reached the
    // page.
    EXPECT_EQ(hero.RemainingCount(), rolls) << "Space moved the tutorial on and did not roll";

    Press("Escape");
    EXPECT_TRUE(TutorialClosed());
    EXPECT_EQ(skipPreference(), 1);
    EXPECT_EQ(app().CurrentPopup(), App::MiniPopupType::NONE) << "Escape skipped, it did not ask to leave";
    // The page takes its keys again.
    Press("Space");
    // The key that moved the hints on now spends one roll, so it was the tutorial that held it
    // back before.
    EXPECT_EQ(hero.RemainingCount(), rolls - 1);
}

TEST_F(TutorialScenarioTest, AKeyboardPlayerFinishesTheWholeSeries) {
    Enter();
    ASSERT_TRUE(WaitForHint());
    const size_t count = ShownHints().size();
    // One press per shown hint, starting with Return and alternating. The count is taken
    // beforehand because a surplus press would go to the page after the tutorial closed.
    for (size_t i = 0; i < count; ++i) Press(i % 2 ? "Space" : "Return");
    EXPECT_TRUE(TutorialClosed());
    EXPECT_EQ(skipPreference(), 0);
}

TEST_F(TutorialScenarioTest, SkippedOnceTheFirstStageNoLongerOpensItButTheButtonDoes) {
    Enter();
    ASSERT_TRUE(WaitForHint());
    // Moves past the first hint before skipping, so that a restart at (0, 0) can be told from
    // resuming at (1, 0).
    Press("Space");
    ASSERT_TRUE(game.Click("BoardPage/TutorialOverlay/Hint/SkipButton"));
    ASSERT_TRUE(TutorialClosed());
    EXPECT_EQ(skipPreference(), 1);

    Leave();
    Enter();
    // Two seconds outlast the one-second delay after which the first stage opens the tutorial, so
    // a late opening would be noticed.
    game.RunFor(2);
    EXPECT_FALSE(app().IsTutorialOpened());
    ASSERT_TRUE(game.Click("BoardPage/TutorialButton"));
    ASSERT_TRUE(WaitForHint());
    EXPECT_EQ(tutorial().shownHint, Hint(0, 0)) << "the button starts from the beginning";
    EXPECT_EQ(skipPreference(), 1) << "replaying keeps the skip";
}

TEST_F(TutorialScenarioTest, ALaterStageNeverOpensItByItself) {
    Enter(1);
    game.RunFor(2);
    EXPECT_FALSE(app().IsTutorialOpened());
    EXPECT_FALSE(tutorial().shownHint);
}

TEST_F(TutorialScenarioTest, TheSettingsReplayItInTheNextStage) {
    // With the skip stored and, below, a stage count of 2, the tutorial has no reason to open by
    // itself, so only the settings button can bring it up.
    game.scene().preferences().SetInt("IS_TUTORIAL_SKIPED", 1);
    app().SetCurrentPopup(App::MiniPopupType::SETTING);
    game.RunFor(0.6);
    ASSERT_TRUE(game.Click("SettingPopup/Card/Tutorial"));
    game.RunFor(0.3);
    EXPECT_EQ(app().CurrentPopup(), App::MiniPopupType::NONE);
    // The request stays open with no hint showing, and it is the next stage entered that takes it
    // up.
    EXPECT_TRUE(app().IsTutorialOpened());
    EXPECT_FALSE(tutorial().shownHint) << "nothing shows on the stage select";

    Enter(2);
    ASSERT_TRUE(WaitForHint());
    EXPECT_EQ(tutorial().shownHint, Hint(0, 0));
}

TEST_F(TutorialScenarioTest, LeavingThePageClosesTheTutorial) {
    Enter();
    ASSERT_TRUE(WaitForHint());
    Leave();
    EXPECT_FALSE(app().IsTutorialOpened());
    EXPECT_FALSE(tutorial().shownHint);
}

TEST_F(TutorialScenarioTest, APartThePageDoesNotShowIsPassedOver) {
    auto* anchor = game.Find("BoardPage/WorldSkillBoardAnchor");
    // Done before entering, so the board's step already has nothing to show when the tutorial
    // opens.
    for (const auto& child : anchor->children()) child->SetActive(false);
    Enter();
    ASSERT_TRUE(WaitForHint());
    while (tutorial().shownHint && tutorial().shownHint->first < 7) Press("Space");
    // The loop above also ends if the tutorial closes, so the optional is checked before it is
    // read.
    ASSERT_TRUE(tutorial().shownHint);
    EXPECT_NE(tutorial().shownHint->first, 8) << "the world board's step has nothing to point at";
}

TEST(TutorialPresenterHints, StepsOfNoHintArePassedOver) {
    struct Case {
        // Each value is the number of hints of the step at that index. {2, 0, 1} gives (0, 0), (0,
        // 1) and (2, 0): step 1 yields nothing, and step 2 keeps its number. A negative count
        // yields nothing either.
        std::vector<int32_t> dataList;
        std::vector<Hint> expected;
    };
    const Case cases[] = {
        {{2, 0, 1}, {{0, 0}, {0, 1}, {2, 0}}},
        {{0, 0}, {}},
        {{}, {}},
        {{1, -3, 2}, {{0, 0}, {2, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dataList));
        EXPECT_EQ(TutorialPresenter::HintList(c.dataList), c.expected);
    }
    EXPECT_EQ(TutorialPresenter::TextKey(12, 0), "TEXT_TUTORIAL_SEQ_12_0");
}

}  // namespace
