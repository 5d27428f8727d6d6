/*
 * Checks that the panel's lock object is active while the restriction on its world is unmet, both
 * when the panel wakes and after a later app state change. The presenter is added to an inactive
 * panel, its world index and lock object are filled in, and only then is the panel activated, so
 * it wakes with its fields set.
 */
#include <gtest/gtest.h>

#include "config/WorldSettingModel.h"
#include "stage/FlowScene.h"
#include "stage/SelectViewPanelPresenter.h"

namespace {

TEST(SelectViewPanelPresenterTest, LockMarkShowsWhileTheWorldIsClosed) {
    StageTest::FlowScene stage;
    // World 1 asks for 5 stages of world 0, so a count of 4 keeps it locked and 5 opens it. World
    // 0 has an empty entry and is open at a count of 0.
    App::WorldSettingModel::Instance()->settings->WORLD_LEVEL_RESTRICTION = {{}, {{0}, {5}}};
    const struct {
        int32_t world;
        int32_t stagesOfWorld0;
        bool locked;
    } cases[] = {{0, 0, false}, {1, 0, true}, {1, 4, true}, {1, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "world " << c.world << " after " << c.stagesOfWorld0);
        stage.userState->SetStageCountList({c.stagesOfWorld0, 0, 0, 0});
        auto& panel = stage.scene.CreateObject("Panel");
        panel.SetActive(false);
        auto& presenter = panel.AddComponent<App::SelectViewPanelPresenter>();
        presenter.targetWorldIndex = c.world;
        presenter.lockObj = &panel.CreateChild("Lock");
        panel.SetActive(true);
        EXPECT_EQ(presenter.lockObj->activeSelf(), c.locked);
        panel.Destroy();
        stage.loop.Step();
    }
}

TEST(SelectViewPanelPresenterTest, ReevaluatedOnTheNextAppStateNotification) {
    StageTest::FlowScene stage;
    App::WorldSettingModel::Instance()->settings->WORLD_LEVEL_RESTRICTION = {{}, {{0}, {5}}};
    auto& panel = stage.scene.CreateObject("Panel");
    panel.SetActive(false);
    auto& presenter = panel.AddComponent<App::SelectViewPanelPresenter>();
    presenter.targetWorldIndex = 1;
    presenter.lockObj = &panel.CreateChild("Lock");
    panel.SetActive(true);
    stage.userState->SetStageCountList({5, 0, 0, 0});
    // The panel woke before the count was set; this change gives the following step something to
    // deliver.
    stage.appState->SetFocusedWorld(1);
    stage.loop.Step();
    EXPECT_FALSE(presenter.lockObj->activeSelf());
}

}  // namespace
