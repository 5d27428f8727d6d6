/*
 * Drives the advert and rating overlays of a headless game by clicking scene paths, and checks the
 * answer that reaches the caller. The fixture puts its own advert and rating services into the
 * scene and keeps hold of them, so a test can ask a service to show something, run frames until
 * the overlay reacts, click and then read the outcome. The last test plays one wait twice, stepped
 * and with time jumps, and compares when the dialog opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/HeadlessGame.h"
#include "app/RatingDialogOverlay.h"
#include "app/SandboxAdOverlay.h"
#include "core/AppState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/AdService.h"
#include "platform/InGameRatingDialog.h"
#include "platform/RatingDialog.h"
#include "platform/SandboxAdService.h"

namespace {

// The real scene with an advert that is ready at once and the in-game rating dialog.
struct OverlayGame {
    std::shared_ptr<Platform::SandboxAdService> ads = std::make_shared<Platform::SandboxAdService>(0.0);
    std::shared_ptr<Platform::InGameRatingDialog> rating = std::make_shared<Platform::InGameRatingDialog>();
    std::unique_ptr<App::HeadlessGame> game;
    // Empty until the listener is called, so a comparison with false also fails if no answer came
    // at all.
    std::optional<bool> outcome;

    explicit OverlayGame(bool timeJumps = false) {
        App::HeadlessGame::Setup setup;
        setup.timeJumps = timeJumps;
        setup.configureServices = [this](Engine::Scene& scene) {
            scene.services().Set<Platform::AdService>(ads);
            scene.services().Set<Platform::RatingDialog>(rating);
        };
        game = std::make_unique<App::HeadlessGame>(std::move(setup));
        game->LoadConfiguration();
    }
    void ShowAdvert() {
        ASSERT_TRUE(ads->IsRewardedReady());
        // Set before the advert is shown, so that no answer can come before there is a listener.
        ads->SetRewardedListener([this](bool completed) { outcome = completed; });
        ads->ShowRewarded();
        game->Step(3);
    }
};

TEST(ServiceOverlaysTest, TheAdvertPaysOnlyOnceWatchedAndSkipsFromEitherButton) {
    {
        SCOPED_TRACE("claimed after the video has run");
        OverlayGame f;
        f.ShowAdvert();
        EXPECT_FALSE(f.game->Click("AdOverlay/Card/ClaimButton")) << "the video is still running";
        EXPECT_EQ(f.game->Text("AdOverlay/Card/ClaimButton"), "Reward in 3");
        // The watch time is run in full on top of the three frames ShowAdvert stepped, so the
        // countdown is over when the same button is clicked again.
        f.game->RunFor(App::SandboxAdOverlay::WATCH_SECONDS);
        EXPECT_TRUE(f.game->Click("AdOverlay/Card/ClaimButton"));
        EXPECT_EQ(f.outcome, true);
        EXPECT_FALSE(f.ads->IsShowing());
    }
    for (const char* path : {"AdOverlay/Card/SkipButton", "AdOverlay/Shade"}) {
        SCOPED_TRACE(path);
        OverlayGame f;
        f.ShowAdvert();
        EXPECT_TRUE(f.game->Click(path));
        EXPECT_EQ(f.outcome, false);
        EXPECT_FALSE(f.ads->IsShowing());
    }
}

TEST(ServiceOverlaysTest, TheRatingDialogShowsItsTextsAndHandsBackTheChoice) {
    // A click on the shade counts as POSTPONE, the same as that button, so leaving the dialog that
    // way is no refusal.
    struct Row {
        const char* path;
        Platform::RatingAction action;
    } rows[] = {{"RatingDialog/Card/RateButton", Platform::RatingAction::RATE},
                {"RatingDialog/Card/PostponeButton", Platform::RatingAction::POSTPONE},
                {"RatingDialog/Card/RefuseButton", Platform::RatingAction::REFUSE},
                {"RatingDialog/Shade", Platform::RatingAction::POSTPONE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        OverlayGame f;
        std::optional<Platform::RatingAction> chosen;
        Platform::RatingDialogContent content;
        content.title = "Enjoying the game?";
        content.rateButtonLabel = "Rate";
        // The dialog waits for a calm screen: the stage-select page with no popup.
        f.game->core().appState->SetCurrentPage(App::PageType::STAGE_SELECT);
        f.rating->Show(content, [&](Platform::RatingAction action) { chosen = action; });
        // This has to outlast the calm delay; a CALM_DELAY_SECONDS raised past it would leave the
        // dialog closed when the click comes.
        f.game->RunFor(1.5);
        EXPECT_EQ(f.game->Text("RatingDialog/Card/Title"), "Enjoying the game?");
        EXPECT_EQ(f.game->Text("RatingDialog/Card/RateButton"), "Rate");
        EXPECT_TRUE(f.game->Click(row.path));
        EXPECT_EQ(chosen, row.action);
        EXPECT_FALSE(f.rating->IsShowing());
    }
}

TEST(ServiceOverlaysTest, TheRatingDialogWaitsForACalmMomentOfGameTimeJumpedOrStepped) {
    // A request made over a popup waits until the popup has gone and the screen has stayed calm for the
    // delay, counted in game time: a run that jumps over quiet frames shows it on the very frame a run
    // stepped frame by frame does, and spends no frame on the wait.
    struct Shown {
        int64_t frame = -1;
        double afterCalm = 0;
        int64_t visited = 0;
    };
    auto play = [](bool timeJumps) {
        OverlayGame f(timeJumps);
        auto& app = *f.game->core().appState;
        app.SetCurrentPage(App::PageType::STAGE_SELECT);
        app.SetCurrentPopup(App::MiniPopupType::SETTING);
        f.game->RunFor(0.5);
        f.rating->Show(Platform::RatingDialogContent{}, [](Platform::RatingAction) {});
        f.game->RunFor(1.0);
        // The dialog's object is there even while closed, so its isOpened flag tells whether it
        // shows, not the success of Find.
        EXPECT_FALSE(f.game->Find("RatingDialog")->GetComponent<Engine::Animator>()->GetBool("isOpened"))
            << "not over the popup";
        app.SetCurrentPopup(App::MiniPopupType::NONE);
        f.game->NoteInput();
        // Taken after the popup goes and before the next frame, so afterCalm measures the wait
        // from the start of the calm.
        const double calm = f.game->scene().time().unscaledTime;
        const int64_t skippedBefore = f.game->SkippedFrames();
        Shown shown;
        // The loop covers at most 120 frames. Each call gets what is left of that and returns how
        // many it passed, so after one of 30 the next may take 90; visited counts the calls
        // instead.
        for (int64_t frames = 0; frames < 120 && shown.frame < 0;) {
            frames += f.game->StepJumping(120 - frames);
            ++shown.visited;
            if (f.game->Find("RatingDialog")->GetComponent<Engine::Animator>()->GetBool("isOpened")) {
                shown.frame = f.game->scene().time().frameCount;
                shown.afterCalm = f.game->scene().time().unscaledTime - calm;
            }
        }
        // Skipped frames must grow in the jumping run and only there, or comparing the two runs
        // would prove nothing.
        EXPECT_EQ(timeJumps, f.game->SkippedFrames() > skippedBefore);
        return shown;
    };
    const Shown stepped = play(false);
    const Shown jumped = play(true);
    // Checked first because two runs that never showed the dialog would both hold -1 and pass the
    // equality below.
    ASSERT_GE(stepped.frame, 0) << "the dialog never showed";
    EXPECT_GE(stepped.afterCalm, App::RatingDialogOverlay::CALM_DELAY_SECONDS - 1e-9);
    EXPECT_LE(stepped.afterCalm, App::RatingDialogOverlay::CALM_DELAY_SECONDS + 0.1);
    EXPECT_EQ(jumped.frame, stepped.frame);
    EXPECT_LT(jumped.visited, 10);
}

}  // namespace
