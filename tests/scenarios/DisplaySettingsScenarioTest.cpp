/*
 * Checks the display settings from three sides: that they are kept, that they leave the rules
 * alone, and that the tutorial stays usable with them. The first test changes them through the
 * popup's own controls, destroys the game and opens another on the same folder. The second plays
 * one seed with and without motion and compares the outcomes. The third imitates a small window by
 * carrying a pan from frame to frame, letting the follower move it to each highlight before
 * tapping there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/MiniPopupType.h"
#include "core/UserState.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Toggle.h"
#include "platform/TempDirectory.h"
#include "engine/HighlightCutout.h"
#include "render/RewardFlight.h"
#include "render/ViewFollower.h"
#include "render/ViewLayout.h"
#include "render/Viewport.h"
#include "shell/TutorialPresenter.h"
#include "scenarios/PlayedStage.h"

namespace {

using Engine::DisplaySettings;

// Skips the start-up sequence: it loads the configuration and puts the app straight on the
// stage-select page with the settings popup open. Returns null when the configuration does not
// load, so callers assert on the pointer before using it.
std::unique_ptr<App::HeadlessGame> GameIn(const std::filesystem::path& folder) {
    App::HeadlessGame::Setup setup;
    setup.options.seed = 3;
    setup.dataDir = folder;
    auto game = std::make_unique<App::HeadlessGame>(std::move(setup));
    if (!game->LoadConfiguration()) return nullptr;
    game->core().appState->SetCurrentPage(App::PageType::STAGE_SELECT);
    game->core().appState->SetCurrentPopup(App::MiniPopupType::SETTING);
    game->RunFor(0.6);
    return game;
}

// The scale row and the two display switches of the settings popup change the look, are kept in the
// preferences and come back at the next start.
TEST(DisplaySettingsScenarioTest, TheSettingsPopupChangesScaleContrastAndMotionAndTheyOutliveARestart) {
    TempDirectory folder;
    {
        // This game lives only in the inner block. It has to be gone before the folder is opened
        // again, or the second game would not stand for a restart.
        auto game = GameIn(folder.Path());
        ASSERT_TRUE(game);
        const std::string row = "SettingPopup/Card/UiScale/";
        EXPECT_EQ(game->Text(row + "Value"), "100%");
        // At the lower end the button takes no click, so Click returns false and the value stays
        // at 100%.
        EXPECT_FALSE(game->Click(row + "Smaller")) << "nothing below 100%";
        ASSERT_TRUE(game->Click(row + "Larger"));
        game->RunFor(0.1);
        // The second press of two, which together take the scale from 100% to 150%; the short run
        // between them lets the row take up the first.
        ASSERT_TRUE(game->Click(row + "Larger"));
        game->RunFor(0.1);
        EXPECT_EQ(game->Text(row + "Value"), "150%");
        EXPECT_EQ(DisplaySettings::UiScalePercent(game->scene()), 150);

        ASSERT_TRUE(game->Click("SettingPopup/Card/HighContrast/Switch"));
        ASSERT_TRUE(game->Click("SettingPopup/Card/ReducedMotion/Switch"));
        game->RunFor(0.1);
        EXPECT_TRUE(DisplaySettings::HighContrast(game->scene()));
        EXPECT_TRUE(DisplaySettings::ReducedMotion(game->scene()));
        // A label still showing its string key would mean that the text was not looked up.
        EXPECT_NE(game->Text("SettingPopup/Card/UiScale/Label"), "SETTING_TEXT_UI_SCALE") << "the row has its text";
    }
    auto again = GameIn(folder.Path());
    ASSERT_TRUE(again);
    // The kept values are checked both in the scene and on the popup's controls, since a setting
    // could come back while its row or switch still showed the default.
    EXPECT_EQ(DisplaySettings::UiScalePercent(again->scene()), 150);
    EXPECT_EQ(again->Text("SettingPopup/Card/UiScale/Value"), "150%");
    EXPECT_TRUE(DisplaySettings::HighContrast(again->scene()));
    EXPECT_TRUE(DisplaySettings::ReducedMotion(again->scene()));
    auto* motionSwitch = again->Find("SettingPopup/Card/ReducedMotion/Switch");
    ASSERT_TRUE(motionSwitch);
    EXPECT_TRUE(motionSwitch->GetComponent<Engine::Toggle>()->isOn()) << "the switch shows the kept setting";
}

// Rewards paid on the boards fly to their counters; with reduced motion they do not. Either way the stage
// is played with the same clicks to the same result: the motions never change what the rules do.
TEST(DisplaySettingsScenarioTest, RewardsFlyUnlessMotionIsReducedAndTheRunIsTheSameEitherWay) {
    struct Run {
        int64_t credit = 0;
        int32_t stage = 0;
        int32_t hearts = 0;
        bool flew = false;
    };
    // Plays one stage from the same seed, so the motion setting is the only difference between two
    // calls. If the game does not start, the untouched defaults come back, and the later check for
    // stage 1 fails on them.
    auto play = [](bool reduced) {
        Run run;
        ScenarioTest::PlayedStage game(5);
        if (!game.Start()) return run;
        DisplaySettings::SetReducedMotion(game.game.scene(), reduced);
        game.PlayOneStage();
        // Looked up after the stage is over: a flyer whose sprite is set counts as having flown.
        // Without the object or its component, flew stays false.
        auto* flights = game.game.Find("BoardPage/RewardFlights");
        if (auto* flight = flights ? flights->GetComponent<Render::RewardFlight>() : nullptr)
            for (auto* flyer : flight->flyers) run.flew = run.flew || !flyer->sprite.empty();
        run.credit = game.user().Credit();
        run.stage = game.user().StageCountList().at(0);
        run.hearts = game.user().Heart();
        return run;
    };
    const Run moving = play(false);
    const Run still = play(true);
    EXPECT_TRUE(moving.flew) << "a paid reward flew to its counter";
    EXPECT_FALSE(still.flew) << "nothing flies with reduced motion";
    EXPECT_EQ(moving.credit, still.credit);
    EXPECT_EQ(moving.stage, still.stage);
    EXPECT_EQ(moving.hearts, still.hearts);
    // Needed besides the comparisons, because two runs that both got nowhere would also be equal.
    EXPECT_EQ(moving.stage, 1) << "the stage was won";
}

// The whole tutorial at a large scale in the smallest window, with and without reduced motion: at every
// hint the window has scrolled the page (laid out for the scale) to the highlight, and a tap on it there
// goes on to the next hint.
TEST(DisplaySettingsScenarioTest, TheTutorialIsFollowedAndFinishedAtEveryScaleAndWithReducedMotion) {
    const struct {
        const char* name;
        int32_t scale;
        bool reduced;
    } cases[] = {{"200%", 200, false}, {"300%", 300, false}, {"300%, reduced motion", 300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioTest::PlayedStage play(5);
        ASSERT_TRUE(play.Start());
        auto& scene = play.game.scene();
        DisplaySettings::OverrideUiScale(scene, c.scale);
        DisplaySettings::SetReducedMotion(scene, c.reduced);
        Render::ViewFollower follower;
        // Kept across calls of look, as a window keeps its scroll position; starting from zero
        // each time would hide whether the view really follows.
        Engine::Vec2 pan{0, 0};
        // Does one window frame: builds the view from the current pan, lets the follower ask for
        // another, and returns the view rebuilt with the result. The window is 180 by 320.
        auto look = [&] {
            const Render::Viewport before = Render::ViewLayout::ViewportFor(scene, 180, 320, pan);
            if (const auto wanted = follower.Update(scene, before)) pan = *wanted;
            return Render::ViewLayout::ViewportFor(scene, 180, 320, pan);
        };
        ASSERT_TRUE(play.Click("StageSelectPage/Worlds/EnterButton"));
        look();
        auto* overlay = play.game.Find("BoardPage/TutorialOverlay");
        ASSERT_TRUE(overlay);
        auto& tutorial = *overlay->GetComponent<App::TutorialPresenter>();
        // Looks on every step, so the follower sees the page change while the first hint is still
        // on its way.
        ASSERT_TRUE(play.game.StepUntil([&] {
            look();
            return tutorial.shownHint.has_value();
        }));
        int hints = 0;
        // The bound of 40 ends the loop even if the hints never run out; the check after the loop
        // then reports the one still shown.
        for (int guard = 0; guard < 40 && tutorial.shownHint; ++guard) {
            // A copy, because the tap replaces the shown hint and the old one is needed for
            // comparison afterwards.
            const auto hint = *tutorial.shownHint;
            SCOPED_TRACE("step " + std::to_string(hint.first) + ", hint " + std::to_string(hint.second));
            play.game.RunFor(0.4);
            const Render::Viewport view = look();
            const Engine::Rect seen = view.VisibleReference();
            // The highlight's centre serves twice: it must lie inside the visible part of the
            // page, and it is the point tapped.
            const Engine::Vec2 target = tutorial.unmask->Hole().Center();
            EXPECT_TRUE(target.x >= seen.x && target.x <= seen.x + seen.width && target.y >= seen.y &&
                        target.y <= seen.y + seen.height)
                << "the highlight is in view: (" << target.x << ", " << target.y << ") in " << seen.x << ", "
                << seen.y << " " << seen.width << "x" << seen.height;
            play.pointer.Tap(target);
            play.game.RunFor(0.2);
            ++hints;
            // The same hint after the tap means the tap was not taken. Stopping here leaves that
            // hint shown, so the check below fails at once instead of after 40 rounds.
            if (tutorial.shownHint == hint) break;
        }
        EXPECT_FALSE(tutorial.shownHint) << "the series was finished";
        // Guards against a series that ends early: an empty one would satisfy the other checks.
        EXPECT_GT(hints, 10);
        EXPECT_FALSE(play.app().IsTutorialOpened());
    }
}

}  // namespace
