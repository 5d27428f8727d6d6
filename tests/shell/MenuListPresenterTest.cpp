/*
 * Clicks a folding menu's trigger and checks that the presenter's flag and the animator's
 * parameter flip together, also after the menu has been switched off and on.
 */
#include <gtest/gtest.h>

#include "ShellScene.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "shell/MenuListPresenter.h"

namespace {

TEST(MenuListPresenterTest, EachClickFoldsTheMenuTheOtherWayAndTheStateSurvivesAnAbsence) {
    ShellTest::ShellScene shell;
    auto& menu = shell.scene.CreateObject("Menu");
    auto& animator = menu.AddComponent<Engine::Animator>();
    auto& trigger = menu.CreateChild("Trigger").AddComponent<Engine::Button>();
    // Inactive until trigger is set, so the presenter has its button when it starts.
    menu.SetActive(false);
    auto& presenter = menu.AddComponent<App::MenuListPresenter>();
    presenter.trigger = &trigger;
    menu.SetActive(true);

    const bool expected[] = {true, false, true};
    for (bool opened : expected) {
        ASSERT_TRUE(trigger.Click());
        EXPECT_EQ(presenter.isOpened, opened);
        EXPECT_EQ(animator.GetBool(App::MenuListPresenter::IS_OPENED_KEY), opened);
    }
    // The third click left the menu open, so one more must close it. Had the old subscription
    // survived beside a new one, the click would flip twice and leave isOpened true.
    menu.SetActive(false);
    menu.SetActive(true);
    ASSERT_TRUE(trigger.Click());
    EXPECT_FALSE(presenter.isOpened) << "one flip per click after coming back";
}

}  // namespace
