/*
 * Checks that the world name label follows the focused world and that its appear animation is
 * triggered only when the name changes. One presenter goes through a sequence of focus changes,
 * with a loop step after each before label and trigger count are read.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "shell/StageSelectScene.h"
#include "shell/WorldNameDisplayPresenter.h"

namespace {

using App::WorldNameDisplayPresenter;

TEST(WorldNameDisplayPresenterTest, ShowsTheFocusedWorldsNameAndAppearsOncePerNewName) {
    ShellTest::StageSelectScene stage;
    stage.appState->SetMaxWorldCount(2);
    auto& object = stage.scene.CreateObject("WorldName");
    object.SetActive(false);
    auto& presenter = object.AddComponent<WorldNameDisplayPresenter>();
    presenter.textMesh = &object.CreateChild("Text").AddComponent<Engine::Label>();
    presenter.animator = &object.AddComponent<Engine::Animator>();
    object.SetActive(true);

    // The counts are running totals. Focusing world 1 again adds nothing, and world 5, beyond the
    // two worlds set above, leaves "Desert" in place; going back to world 0 is a new name and
    // makes the total 3.
    const struct {
        int32_t focus;
        const char* shown;
        int appears;
    } steps[] = {{0, "Meadow", 1}, {1, "Desert", 2}, {1, "Desert", 2}, {5, "Desert", 2}, {0, "Meadow", 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.focus);
        stage.appState->SetFocusedWorld(s.focus);
        stage.appState->SetCurrentPopup(App::MiniPopupType::NONE);
        stage.loop.Step();
        EXPECT_EQ(presenter.textMesh->PlainText(), s.shown);
        EXPECT_EQ(presenter.animator->TriggerCount(WorldNameDisplayPresenter::APPEAR_TRIGGER), s.appears);
    }
}

}  // namespace
