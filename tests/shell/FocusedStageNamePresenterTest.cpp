/*
 * Checks the line that names the focused stage and the panel that explains why a world is locked.
 * A test sets the save, the world count and the focus in the stores, builds the presenter, and
 * then changes a store and steps the loop to let the change arrive. The label must follow the
 * focus, the save and the language, but the appear animation may be triggered only by waking for
 * the first time or by a move of the focus. The number of triggers so far tells these apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "shell/FocusedStageNamePresenter.h"
#include "shell/StageSelectScene.h"

namespace {

using App::FocusedStageNamePresenter;

class FocusedStageNamePresenterTest : public ::testing::Test {
protected:
    // Built inactive and woken, as the page does once the world settings are known.
    FocusedStageNamePresenter& Build() {
        auto& line = stage.scene.CreateObject("StageName");
        line.SetActive(false);
        auto& presenter = line.AddComponent<FocusedStageNamePresenter>();
        presenter.textMesh = &line.CreateChild("Text").AddComponent<Engine::Label>();
        presenter.lockObj = &line.CreateChild("LockPanel");
        presenter.lockTexttMesh = &presenter.lockObj->CreateChild("Text").AddComponent<Engine::Label>();
        presenter.animator = &line.AddComponent<Engine::Animator>();
        line.SetActive(true);
        return presenter;
    }
    // The count runs from the presenter's creation, so it includes the trigger fired on waking.
    // Tests compare it with an expected total or an earlier reading.
    int Appears(const FocusedStageNamePresenter& presenter) const {
        return presenter.animator->TriggerCount(FocusedStageNamePresenter::Appear);
    }

    ShellTest::StageSelectScene stage;
};

TEST_F(FocusedStageNamePresenterTest, LockDescriptionListsEveryConditionAndEndsWithTheLastLine) {
    // Targets and stages are paired by index, and a target without a stage count gets no line.
    // Worlds count from 0, so the unlisted target 7 is shown as 8.
    const struct {
        const char* name;
        std::vector<int32_t> targets;
        std::vector<int32_t> stages;
        std::string expected;
    } cases[] = {
        {"one condition", {0}, {5}, "To open:\n5 in Meadow."},
        {"two conditions", {0, 1}, {5, 2}, "To open:\n5 in Meadow\n2 in Desert."},
        // A target beyond the world list is named by its number rather than by an empty name.
        {"unknown target world", {7}, {3}, "To open:\n3 in 8."},
        {"stage list shorter than the targets", {0, 1}, {4}, "To open:\n4 in Meadow."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.Restrict(1, c.targets, c.stages);
        EXPECT_EQ(FocusedStageNamePresenter::LockDescription(1), c.expected);
    }
}

TEST_F(FocusedStageNamePresenterTest, LockPanelShowsOnlyForAClosedWorld) {
    const struct {
        const char* name;
        std::vector<int32_t> targets;
        std::vector<int32_t> stages;
        int32_t stagesOfWorld0;
        // The limit is inclusive: with 5 stages demanded, 4 keep the world locked and 5 open it.
        bool locked;
    } cases[] = {
        {"no restriction", {}, {}, 0, false},
        {"condition not met", {0}, {5}, 4, true},
        {"condition met", {0}, {5}, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.Restrict(1, c.targets, c.stages);
        // The stores are filled before Build, because the panel is checked right after waking,
        // with no frame stepped in between.
        stage.userState->SetStageCountList({c.stagesOfWorld0, 0});
        stage.appState->SetMaxWorldCount(2);
        stage.appState->SetFocusedWorld(1);
        auto& presenter = Build();
        EXPECT_EQ(presenter.lockObj->activeSelf(), c.locked);
        if (c.locked) {
            EXPECT_EQ(presenter.lockTexttMesh->PlainText(), "To open:\n5 in Meadow.");
        }
        // The old presenter is destroyed and a frame is stepped, so that it does not live on
        // beside the one built for the next case.
        presenter.gameObject().Destroy();
        stage.loop.Step();
    }
}

TEST_F(FocusedStageNamePresenterTest, StageLineFollowsTheFocusAndAppearsOnlyWhenItMoves) {
    stage.userState->SetStageCountList({0, 3});
    stage.appState->SetMaxWorldCount(2);
    auto& presenter = Build();
    EXPECT_EQ(presenter.textMesh->PlainText(), "Stage 1") << "a stage count of 0 is the first stage";
    EXPECT_EQ(Appears(presenter), 1);

    stage.appState->SetFocusedWorld(1);
    stage.loop.Step();
    // The shown number is the focused world's stage count plus one: world 1 has 3, so its line
    // reads 4.
    EXPECT_EQ(presenter.textMesh->PlainText(), "Stage 4");
    EXPECT_EQ(Appears(presenter), 2);

    // Other changes of the store, and focusing the same world again, do not replay "Appear".
    stage.appState->SetFocusedWorld(1);
    stage.appState->SetCurrentPopup(App::MiniPopupType::SETTING);
    stage.loop.Step();
    EXPECT_EQ(Appears(presenter), 2);
}

TEST_F(FocusedStageNamePresenterTest, StageLineFollowsTheSaveWithoutAppearing) {
    stage.userState->SetStageCountList({0, 3});
    stage.appState->SetMaxWorldCount(2);
    stage.appState->SetFocusedWorld(1);
    auto& presenter = Build();
    // Waking has already triggered the animation once, so the later checks compare against this
    // reading instead of 0.
    const int before = Appears(presenter);

    // A won stage raises the count of the focused world while the page is shown.
    stage.userState->SetStageCountList({0, 4});
    stage.loop.Step();
    EXPECT_EQ(presenter.textMesh->PlainText(), "Stage 5");

    // The page hidden during a stage and shown again on the same world, further on.
    presenter.gameObject().SetActive(false);
    // The save changes while the object is inactive. After waking, the line must show the present
    // count, 6 + 1 = 7, and not the 5 it held when it was hidden.
    stage.userState->SetStageCountList({0, 6});
    stage.loop.Step();
    presenter.gameObject().SetActive(true);
    stage.loop.Step();
    EXPECT_EQ(presenter.textMesh->PlainText(), "Stage 7");
    EXPECT_EQ(Appears(presenter), before) << "only a move of the focus replays the line";

    // Another world's progress leaves the line alone.
    stage.userState->SetStageCountList({2, 6});
    // Only world 0 moved, from 0 to 2. The focused world 1 still has 6, so the line stays at 7.
    stage.loop.Step();
    EXPECT_EQ(presenter.textMesh->PlainText(), "Stage 7");
}

TEST_F(FocusedStageNamePresenterTest, LanguageChangeRewritesTheLineWithoutAppearing) {
    stage.appState->SetMaxWorldCount(2);
    auto& presenter = Build();
    const int before = Appears(presenter);

    auto texts = ShellTest::StageSelectTexts();
    texts["STAGE_SELECT_TEXT_STAGE"] = "Etappe {0}";
    // The new wording is loaded under the same language code and the line keeps its old text. Only
    // the switch to "DE" below makes it read the table again.
    stage.LoadTexts("EN", texts);
    EXPECT_EQ(presenter.textMesh->PlainText(), "Stage 1")
        << "the same table loaded again is no language change";

    stage.LoadTexts("DE", texts);
    EXPECT_EQ(presenter.textMesh->PlainText(), "Etappe 1");
    EXPECT_EQ(Appears(presenter), before);
}

}  // namespace
