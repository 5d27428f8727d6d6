/*
 * Tests the button that enters a stage: when it can be pressed, what refuses entry, and what
 * entering changes. A permitted click spends a heart, resets the hero for the world's current
 * stage, counts and saves the try, empties the dice table, reports the event and switches the
 * page. Refusals leave the page as it is and answer with a toast, the heart popup or both.
 * EnterScene sets up the worlds before the presenter is activated, and the tests use it as a
 * fixture or create it per case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/WorldSettingModel.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "engine/Button.h"
#include "persistence/GameSaveManager.h"
#include "services/AnalyticsManager.h"
#include "stage/FlowScene.h"
#include "stage/EnterGameButtonPresenter.h"

namespace {

// The stage-select page with two worlds, world 1 opening after five stages of world 0, and the enter
// button on it.
struct EnterScene {
    StageTest::FlowScene stage;
    Engine::GameObject& object = stage.scene.CreateObject("EnterButton");
    Engine::Button* button = nullptr;
    App::EnterGameButtonPresenter* presenter = nullptr;

    EnterScene() {
        // One entry per world: world 0 has no condition, while world 1 pairs world 0 with the five
        // stages required there. It is set before UpdateWorldSize and before the presenter is
        // activated, so both work with these rules.
        App::WorldSettingModel::Instance()->settings->WORLD_LEVEL_RESTRICTION = {{}, {{0}, {5}}};
        stage.appState->UpdateWorldSize();
        stage.appState->SetCurrentPage(App::PageType::STAGE_SELECT);
        // Keeps the presenter from activating before its button is assigned.
        object.SetActive(false);
        button = &object.AddComponent<Engine::Button>();
        presenter = &object.AddComponent<App::EnterGameButtonPresenter>();
        presenter->button = button;
        object.SetActive(true);
    }

    // A click whatever the button's look, as when the focus moved this frame.
    void ClickNow() {
        // Forced on so that the click gets as far as the presenter's own checks, even for a button
        // that looks disabled.
        button->interactable = true;
        button->Click();
    }
    int Events(const std::string& name) const { return stage.Events(name); }
    // Counts over the whole list of issued writes, so an expected count of 1 relies on the list
    // being empty when a scene starts.
    int TryWrites() const {
        const auto& writes = App::GameSaveManager::Instance()->issuedWrites;
        return static_cast<int>(std::count(writes.begin(), writes.end(), "UpdateTryCount"));
    }
};

// EnterScene is a separate base and not the fixture itself, so that the rules test can build a
// fresh one for each row.
class EnterGameButtonPresenterTest : public ::testing::Test, protected EnterScene {};

TEST_F(EnterGameButtonPresenterTest, ButtonIsInteractableExactlyForAnOpenWorld) {
    EXPECT_TRUE(button->interactable);
    stage.appState->SetFocusedWorld(1);
    stage.loop.Step();
    EXPECT_FALSE(button->interactable);
    // Five stages in world 0 just meet the condition of world 1.
    stage.userState->SetStageCountList({5, 0, 0, 0});
    // The focus leaves world 1 and returns, so the new stage counts are judged on a focus change;
    // the test does not show that a change of counts alone updates the button.
    stage.appState->SetFocusedWorld(0);
    stage.appState->SetFocusedWorld(1);
    stage.loop.Step();
    EXPECT_TRUE(button->interactable);
}

TEST(EnterGameButtonPresenterRulesTest, ClickFollowsTheHeartAndLockRules) {
    // The lock and the missing heart are checked independently: with both, the toast and the popup
    // appear and the motor runs twice. A locked world alone costs no heart.
    const struct {
        const char* name;
        int32_t hearts;
        bool locked;
        bool enters;
        int32_t heartsAfter;
        bool toast;
        bool heartPopup;
        int vibrations;
    } cases[] = {
        {"five hearts", 5, false, true, 4, false, false, 0},
        {"last heart", 1, false, true, 0, false, false, 0},
        {"no heart", 0, false, false, 0, false, true, 1},
        {"locked world", 3, true, false, 3, true, false, 1},
        {"locked world, no heart", 0, true, false, 0, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per row, so that hearts, toasts, vibrations and counted events start afresh.
        EnterScene f;
        auto& local = f.stage;
        // Four stages against five puts the cases on either side of the condition for world 1.
        local.userState->SetStageCountList({c.locked ? 4 : 5, 2, 0, 0});
        local.userState->SetHeart(c.hearts);
        local.appState->SetFocusedWorld(1);
        // A value that cannot pass the check for a positive count below unless entering resets the
        // hero.
        local.hero->SetRemainingCount(-3);

        // Calls the handler directly, so the button's interactable state plays no part in the
        // refusals.
        f.presenter->OnClickEnter();

        EXPECT_EQ(local.appState->CurrentPage(), c.enters ? App::PageType::INGMAE_BOARD : App::PageType::STAGE_SELECT);
        EXPECT_EQ(local.userState->Heart(), c.heartsAfter);
        EXPECT_EQ(local.userState->TryCount()[1], c.enters ? 1 : 0);
        EXPECT_EQ(local.hero->RemainingCount() > 0, c.enters);  // the hero was reset for the stage
        EXPECT_EQ(local.sound->Count("SFX_COMMON_BUTTON"), c.enters ? 1 : 0);
        EXPECT_EQ(local.toasts, c.toast ? std::vector<std::string>{"TIP_TOAST_TEXT_WORLD_IS_LOCKED"}
                                        : std::vector<std::string>{});
        EXPECT_EQ(local.appState->CurrentPopup(), c.heartPopup ? App::MiniPopupType::HEART : App::MiniPopupType::NONE);
        EXPECT_EQ(local.vibration->count, c.vibrations);
        EXPECT_EQ(f.TryWrites(), c.enters ? 1 : 0);
        // Checked only for the row that starts with five hearts, where spending one must set the
        // time of the next.
        if (c.hearts == 5) {
            EXPECT_GT(local.userState->NextHeartTimeStamp(), 0) << "the refill has started";
        }
        EXPECT_EQ(f.Events(App::AnalyticsManager::ENTER_GAME_EVENT_NAME), c.enters ? 1 : 0);
    }
}

TEST_F(EnterGameButtonPresenterTest, EnteringPlaysTheWorldsCurrentStageAndSavesTheTry) {
    // World 1 has a stage count of 3, and the hero is expected to start at stage 3.
    stage.userState->SetStageCountList({5, 3, 0, 0});
    // Only the focused world's count may move, here from 7 to 8.
    stage.userState->SetTryCount({2, 7, 0});
    stage.appState->SetFocusedWorld(1);
    // A die left over from before, which entering has to clear.
    stage.table->AddDice(4, false);
    ClickNow();
    EXPECT_EQ(stage.hero->World(), 1);
    EXPECT_EQ(stage.hero->Stage(), 3);
    EXPECT_EQ(stage.userState->TryCount(), (std::vector<int64_t>{2, 8, 0}));
    EXPECT_EQ(TryWrites(), 1);
    EXPECT_TRUE(stage.table->diceList[0].isConsumed) << "the table starts empty";
    EXPECT_EQ(Events(App::AnalyticsManager::ENTER_GAME_EVENT_NAME), 1);
    EXPECT_EQ(Events(App::AnalyticsManager::OPEN_MINI_POPUP_NAME), 0);
}

TEST_F(EnterGameButtonPresenterTest, WithoutAHeartOnlyThePopupOpens) {
    stage.userState->SetHeart(0);
    // Stale data from an earlier popup: opening the heart popup has to drop it, or the popup would
    // carry a value not meant for it.
    stage.appState->SetPopupData(42);
    ClickNow();
    EXPECT_EQ(stage.appState->CurrentPopup(), App::MiniPopupType::HEART);
    EXPECT_FALSE(stage.appState->PopupData().has_value());
    EXPECT_EQ(Events(App::AnalyticsManager::OPEN_MINI_POPUP_NAME), 1);
    EXPECT_EQ(Events(App::AnalyticsManager::ENTER_GAME_EVENT_NAME), 0);
    EXPECT_EQ(TryWrites(), 0);
}

TEST_F(EnterGameButtonPresenterTest, ClicksOffTheStageSelectPageAreIgnored) {
    stage.appState->SetCurrentPage(App::PageType::INGMAE_BOARD);
    // With no heart, a click that was handled by mistake would show itself through the popup and a
    // vibration.
    stage.userState->SetHeart(0);
    ClickNow();
    EXPECT_EQ(stage.appState->CurrentPopup(), App::MiniPopupType::NONE);
    EXPECT_EQ(stage.vibration->count, 0);
}

TEST_F(EnterGameButtonPresenterTest, WorldBeyondTheSavedTryCountsGetsItsOwnCount) {
    App::WorldSettingModel::Instance()->settings->WORLD_MAX_COUNT = 4;
    stage.appState->UpdateWorldSize();
    // The saved list covers world 0 only. Entering world 3 has to extend it to four entries, with
    // zeros for worlds 1 and 2, rather than write past its end.
    stage.userState->SetTryCount({1});
    stage.appState->SetFocusedWorld(3);
    ClickNow();
    EXPECT_EQ(stage.userState->TryCount(), (std::vector<int64_t>{1, 0, 0, 1}));
}

}  // namespace
