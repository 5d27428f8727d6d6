/*
 * Checks how a page change ends in the cover animation, and how the cover's labels are filled. The
 * page animator's clip raises an event on a cued page, the callback machine passes it on, and the
 * cover presenter answers by triggering the child animator, where the tests count. Page changes
 * need Settle before the count is read, while an event raised directly on the machine is counted
 * at once. The info presenter is tested separately, with two labels and the stage state.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellScene.h"
#include "core/ObservableStateCallbackMachine.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "shell/AnimationPrameterSetter.h"
#include "shell/PageTransitionClip.h"
#include "shell/PageTransitionPresenter.h"
#include "shell/TransitionCoverPresenter.h"
#include "shell/TransitionInfoPresenter.h"

namespace {

using App::PageType;
using App::TransitionCoverPresenter;

// The overlay as the scene builds it: a page-following animator whose clip raises an event on entering
// the board page, and the cover that plays "Transition" on each event.
class TransitionCoverPresenterTest : public ::testing::Test {
protected:
    TransitionCoverPresenterTest() {
        auto& root = shell.scene.CreateObject("TransitionCover");
        // Inactive until both animators are assigned, so the presenters first become active on a
        // fully wired object.
        root.SetActive(false);
        pageAnimator = &root.AddComponent<Engine::Animator>();
        root.AddComponent<App::PageTransitionPresenter>();
        machine = &root.AddComponent<App::ObservableStateCallbackMachine>();
        root.AddComponent<Mirel_Utils::AnimationPrameterSetter>();
        // The board is the only cue, so entering any other page must raise nothing.
        root.AddComponent<App::PageTransitionClip>().cuePages = {static_cast<int32_t>(PageType::INGMAE_BOARD)};
        coverAnimator = &root.CreateChild("Cover").AddComponent<Engine::Animator>();
        auto& presenter = root.AddComponent<TransitionCoverPresenter>();
        presenter.targetAnimator = pageAnimator;
        presenter.childAnimator = coverAnimator;
        root.SetActive(true);
        shell.Settle();
    }
    int Transitions() const { return coverAnimator->TriggerCount(TransitionCoverPresenter::TRANSITION_KEY); }

    ShellTest::ShellScene shell;
    Engine::Animator* pageAnimator = nullptr;
    Engine::Animator* coverAnimator = nullptr;
    App::ObservableStateCallbackMachine* machine = nullptr;
};

// The event's name does not matter: two different names give two transitions.
TEST_F(TransitionCoverPresenterTest, EveryEventOfTheTargetMachinePlaysTheCover) {
    machine->TriggerAnimationEventCallback("Any");
    machine->TriggerAnimationEventCallback("Other");
    EXPECT_EQ(Transitions(), 2);
    // Fired on the animator itself, this bypasses the machine, and the count has to stay at 2.
    pageAnimator->FireEvent("not through the machine");
    EXPECT_EQ(Transitions(), 2);
}

TEST_F(TransitionCoverPresenterTest, OnlyEnteringTheBoardPageRaisesTheEvent) {
    // The counts are running totals over one sequence of pages. Moving from the board to the
    // battle and back to stage select leaves the total at 1; only the second entry to the board
    // makes it 2.
    const struct {
        PageType page;
        int transitions;
    } steps[] = {
        {PageType::STAGE_SELECT, 0},
        {PageType::INGMAE_BOARD, 1},
        {PageType::INGAME_BATTLE, 1},
        {PageType::STAGE_SELECT, 1},
        {PageType::INGMAE_BOARD, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.page));
        shell.app->SetCurrentPage(step.page);
        shell.Settle(3);
        EXPECT_EQ(Transitions(), step.transitions);
    }
}

TEST(TransitionInfoPresenterTest, ShowsTheStageNumberFromOneAndKeepsTheWorldWithoutSettings) {
    ShellTest::ShellScene shell;
    auto& object = shell.scene.CreateObject("Info");
    object.SetActive(false);
    auto& world = object.CreateChild("World").AddComponent<Engine::Label>();
    auto& stage = object.CreateChild("Stage").AddComponent<Engine::Label>();
    // A marker text: if the presenter cleared or replaced the world name, the check in the loop
    // would see it.
    world.SetText("before");
    auto& presenter = object.AddComponent<App::TransitionInfoPresenter>();
    presenter.worldTextMesh = &world;
    presenter.stageTextMesh = &stage;
    object.SetActive(true);

    // Stage indexes start at zero and the label at one, so 0, 4 and 41 read "Stage 1", "Stage 5"
    // and "Stage 42".
    for (int32_t s : {0, 4, 41}) {
        SCOPED_TRACE(s);
        // World 5 is the one without settings here; the stage number must still be updated for it.
        shell.inGame->StageSetting(5, s);
        shell.Settle();
        EXPECT_EQ(stage.text(), "Stage " + std::to_string(s + 1));
        EXPECT_EQ(world.text(), "before") << "a world the settings lack has no name to show";
    }
}

}  // namespace
