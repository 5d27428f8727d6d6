/*
 * Drives one world's indicator dot through activation, focus changes, unlocking and a click. The
 * states live in the flow scene, and the presenter turns them into which child objects are active.
 * What it shows on activation is there at once, while later state changes arrive through the loop,
 * so those tests step it before they look.
 */
#include <gtest/gtest.h>

#include "config/WorldSettingModel.h"
#include "engine/Button.h"
#include "stage/FlowScene.h"
#include "stage/IndicatorElementPresenter.h"

namespace {

// The dot of world 1, among two worlds; world 1 opens after five stages of world 0.
class IndicatorElementPresenterTest : public ::testing::Test {
protected:
    StageTest::FlowScene stage;
    Engine::GameObject& object = stage.scene.CreateObject("Indicator1");
    Engine::GameObject* active = &object.CreateChild("Active");
    Engine::GameObject* inactive = &object.CreateChild("Inactive");
    Engine::GameObject* lock = &object.CreateChild("Lock");
    Engine::Button* button = nullptr;

    void SetUp() override {
        App::WorldSettingModel::Instance()->settings->WORLD_LEVEL_RESTRICTION = {{}, {{0}, {5}}};
        // The object stays inactive while it is wired, so the presenter has its index and objects
        // by the time a test activates it.
        object.SetActive(false);
        button = &object.AddComponent<Engine::Button>();
        auto& presenter = object.AddComponent<App::IndicatorElementPresenter>();
        presenter.targetWorldIndex = 1;
        presenter.activeObj = active;
        presenter.inactiveObj = inactive;
        presenter.lockObj = lock;
        presenter.button = button;
    }
    bool Lit() const { return active->activeSelf() && !inactive->activeSelf(); }
    bool Dark() const { return !active->activeSelf() && inactive->activeSelf(); }
};

TEST_F(IndicatorElementPresenterTest, ShowsTheFocusAtOnceWhenActivated) {
    stage.appState->SetFocusedWorld(1);
    object.SetActive(true);
    EXPECT_TRUE(Lit());
    object.SetActive(false);
    stage.appState->SetFocusedWorld(0);
    object.SetActive(true);
    EXPECT_TRUE(Dark());
}

TEST_F(IndicatorElementPresenterTest, FollowsAFocusChange400msLater) {
    object.SetActive(true);
    stage.appState->SetFocusedWorld(1);
    // The delay runs from this step. The timeline then reaches 0.125, 0.25 and 0.375 s, still
    // dark, and 0.5 s is the first step past 0.4 s. Steps of 0.125 add up without rounding error.
    stage.loop.Step(0.125);  // the store's notification arrives
    const struct {
        double step;
        bool lit;
    } timeline[] = {{0.125, false}, {0.125, false}, {0.125, false}, {0.125, true}, {0.5, true}};
    for (const auto& t : timeline) {
        stage.loop.Step(t.step);
        SCOPED_TRACE(stage.scene.time().time);
        EXPECT_EQ(Lit(), t.lit);
        EXPECT_EQ(Dark(), !t.lit);
    }
}

TEST_F(IndicatorElementPresenterTest, AFocusThatComesBackEndsWhereItStarted) {
    object.SetActive(true);
    stage.appState->SetFocusedWorld(1);
    // Both changes fall within 0.2 s, before the first delay has run out.
    stage.loop.Step(0.1);
    stage.appState->SetFocusedWorld(0);
    stage.loop.Step(0.1);
    stage.loop.RunFor(1);
    EXPECT_TRUE(Dark());
}

TEST_F(IndicatorElementPresenterTest, LockMarkFollowsTheWorldsOpening) {
    object.SetActive(true);
    EXPECT_TRUE(lock->activeSelf());
    // The first entry counts the stages of world 0, and 5 just meets the limit.
    stage.userState->SetStageCountList({5, 0, 0, 0});
    stage.loop.Step();
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(IndicatorElementPresenterTest, ClickFocusesItsWorld) {
    object.SetActive(true);
    // The lock mark is still showing with this set-up, yet the click moves the focus.
    button->Click();
    EXPECT_EQ(stage.appState->FocusedWorld(), 1);
}

}  // namespace
