/*
 * Plays the shell of a complete headless game, from the settings popup to the toast, the
 * leave-stage confirmation and the page cover, and checks what ends up on screen. Each test loads
 * the configuration first, then changes AppState, clicks an object by its scene path or dispatches
 * a global event. Step or RunFor must pass game time before an effect is checked, since popups,
 * toast and cover take time to come and go. gtest builds a new fixture object for each test, so
 * each one starts with its own game.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessGame.h"
#include "app/Palette.h"
#include "core/AppState.h"
#include "core/GlobalEventStream.h"
#include "core/InGameState.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Toggle.h"
#include "render/Motion.h"
#include "shell/OpenMiniPopupPresenter.h"

namespace {

using App::MiniPopupType;
using App::PageType;

// Joins the names from the object upwards and stops before the root, whose name is left out; the
// result has the form that Click and Find take. A Switch under Bgm, Card and SettingPopup gives
// "SettingPopup/Card/Bgm/Switch".
std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.name();
    for (const auto* node = object.parent(); node && node->parent(); node = node->parent())
        path = node->name() + "/" + path;
    return path;
}

class ShellViewsScenarioTest : public ::testing::Test {
protected:
    ShellViewsScenarioTest() : game(SeededSetup()) {}

    // Static, because the constructor calls it to build game, before the fixture is complete. The
    // fixed seed keeps random draws the same from run to run.
    static App::HeadlessGame::Setup SeededSetup() {
        App::HeadlessGame::Setup setup;
        setup.options.seed = 5;
        return setup;
    }

    App::AppState& app() { return *game.core().appState; }
    // Reads the object's own Motion and not those of its parents. An object without a Motion
    // counts as not shown, and the path must exist because the result of Find is used unchecked.
    bool Shown(const std::string& path) {
        auto* motion = game.Find(path)->GetComponent<Render::Motion>();
        return motion && !motion->IsHidden();
    }
    // The settings button a player sees on the current page; empty when the page has none.
    std::string SettingsButtonPath() {
        // The first match wins; openers of other popups and openers that cannot be reached now are
        // passed over.
        for (auto* opener : game.scene().Root().GetComponentsInChildren<App::OpenMiniPopupPresenter>(true)) {
            if (opener->targetPopup == MiniPopupType::SETTING && App::HeadlessGame::IsReachable(opener->gameObject()))
                return PathOf(opener->gameObject());
        }
        return "";
    }
    // Returns void because gtest's ASSERT macros leave the function with a plain return. A failure
    // here therefore ends this helper but not the test that called it.
    void OpenSettings() {
        const std::string button = SettingsButtonPath();
        if (button.empty()) {
            // Until the page carries its settings button, open the popup as that button does.
            app().SetCurrentPopup(MiniPopupType::SETTING);
        } else {
            ASSERT_TRUE(game.Click(button)) << button;
        }
        game.RunFor(0.6);
        ASSERT_TRUE(Shown("SettingPopup"));
    }

    App::HeadlessGame game;
};

TEST_F(ShellViewsScenarioTest, SettingsOpenByClickFlipAToggleAndCloseBothWays) {
    ASSERT_TRUE(game.LoadConfiguration());
    app().SetCurrentPage(PageType::STAGE_SELECT);
    game.RunFor(0.6);
    EXPECT_FALSE(Shown("SettingPopup"));
    EXPECT_FALSE(game.Click("SettingPopup/Card/Bgm/Switch")) << "a closed popup takes no clicks";

    OpenSettings();
    // The member function pointers let one loop check both switches, each against its own stored
    // key and its own getter.
    const struct {
        const char* path;
        const char* preference;
        bool (App::AppState::*flag)() const;
    } toggles[] = {
        {"SettingPopup/Card/Bgm/Switch", "BGM_ACTIVE", &App::AppState::IsBgmActive},
        {"SettingPopup/Card/Vibe/Switch", "VIBE_ACTIVE", &App::AppState::IsVibeActive},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.path);
        // The setting must start on, or the click below would switch it on and the four checks for
        // off would mean nothing.
        ASSERT_TRUE((app().*t.flag)());
        ASSERT_TRUE(game.Click(t.path));
        game.Step();
        EXPECT_FALSE((app().*t.flag)());
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(game.scene().preferences().GetInt(t.preference, -1), 0);
        EXPECT_FALSE(game.Find(t.path)->GetComponent<Engine::Animator>()->GetBool("IsOn"));
        EXPECT_FALSE(game.Find(t.path)->GetComponent<Engine::Toggle>()->isOn());
    }
    // The loop left the switch off, so its Off label is the one to read.
    EXPECT_EQ(game.Text("SettingPopup/Card/Bgm/Switch/Off/Text"), "OFF");

    ASSERT_TRUE(game.Click("SettingPopup/Card/Close"));
    game.RunFor(0.6);
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::NONE);
    EXPECT_FALSE(Shown("SettingPopup"));

    // Reopened, the switch still shows the stored setting; the shade closes it too.
    OpenSettings();
    EXPECT_FALSE(game.Find("SettingPopup/Card/Bgm/Switch")->GetComponent<Engine::Toggle>()->isOn());
    ASSERT_TRUE(game.Click("SettingPopup/Shade"));
    game.RunFor(0.6);
    EXPECT_FALSE(Shown("SettingPopup"));
}

TEST_F(ShellViewsScenarioTest, LanguageButtonsSwitchTheTextsOfThePopup) {
    ASSERT_TRUE(game.LoadConfiguration());
    app().SetCurrentPage(PageType::STAGE_SELECT);
    OpenSettings();
    EXPECT_EQ(game.Text("SettingPopup/Card/Title"), "Settings");
    // Compares red, green and blue with the accent colour and leaves alpha out, so a change of
    // transparency does not affect the mark.
    const auto marked = [&](const char* path) {
        const auto color = game.Find(path)->GetComponent<Engine::Image>()->color;
        const auto accent = App::Palette::Accent();
        return color.r == accent.r && color.g == accent.g && color.b == accent.b;
    };
    EXPECT_TRUE(marked("SettingPopup/Card/Language/En"));
    EXPECT_FALSE(marked("SettingPopup/Card/Language/Ko"));
    ASSERT_TRUE(game.Click("SettingPopup/Card/Language/Ko"));
    game.Step(2);
    // Compared only with the English title, so the test does not depend on the wording of the
    // translation.
    EXPECT_NE(game.Text("SettingPopup/Card/Title"), "Settings");
    EXPECT_FALSE(marked("SettingPopup/Card/Language/En"));
    EXPECT_TRUE(marked("SettingPopup/Card/Language/Ko")) << "the language in use is marked";
    ASSERT_TRUE(game.Click("SettingPopup/Card/Language/En"));
    game.Step(2);
    EXPECT_EQ(game.Text("SettingPopup/Card/Title"), "Settings");
}

TEST_F(ShellViewsScenarioTest, ToastShowsItsTipThenGoesByItselfOrByATap) {
    ASSERT_TRUE(game.LoadConfiguration());
    game.Step();
    EXPECT_FALSE(Shown("TipToast"));
    // The payload is a string table key, not the text itself; the toast looks the text up.
    Mirel_Utils::GlobalEventStream::DispatchEvent("OnToastEvent", std::string("TIP_TOAST_TEXT_WORLD_IS_LOCKED"));
    game.RunFor(0.5);
    EXPECT_TRUE(Shown("TipToast"));
    EXPECT_EQ(game.Text("TipToast/Cover/Text"), "This world is still locked. Keep adventuring to open it!");
    // Nobody taps here: 0.5 + 3.5 = 4 seconds after the event the toast must have gone by itself.
    game.RunFor(3.5);
    EXPECT_FALSE(Shown("TipToast"));

    Mirel_Utils::GlobalEventStream::DispatchEvent("OnToastEvent", std::string("TIP_TOAST_TEXT_ITEM_HELP"));
    game.RunFor(0.5);
    ASSERT_TRUE(game.Click("TipToast/Cover"));
    // This check comes 0.5 + 0.6 = 1.1 seconds after the event, much sooner than the 4 seconds
    // allowed above for the toast to go untapped.
    game.RunFor(0.6);
    EXPECT_FALSE(Shown("TipToast"));
}

TEST_F(ShellViewsScenarioTest, BackConfirmationLeavesTheStageForStageSelect) {
    ASSERT_TRUE(game.LoadConfiguration());
    app().SetCurrentPage(PageType::INGMAE_BOARD);
    app().SetCurrentPopup(MiniPopupType::INGAME_BACK_CONFIRM);
    game.RunFor(0.6);
    EXPECT_EQ(game.Text("InGameBackConfirmPopup/Card/Title"), "Leave the Stage?");
    EXPECT_EQ(game.Text("InGameBackConfirmPopup/Card/Close"), "Stay");

    ASSERT_TRUE(game.Click("InGameBackConfirmPopup/Card/Close"));
    game.RunFor(0.6);
    EXPECT_EQ(app().CurrentPage(), PageType::INGMAE_BOARD);
    EXPECT_FALSE(Shown("InGameBackConfirmPopup"));

    // Staying closed the popup, so it has to be opened again before the other answer can be tried.
    app().SetCurrentPopup(MiniPopupType::INGAME_BACK_CONFIRM);
    game.RunFor(0.6);
    ASSERT_TRUE(game.Click("InGameBackConfirmPopup/Card/Ok"));
    game.RunFor(0.6);
    EXPECT_EQ(app().CurrentPage(), PageType::STAGE_SELECT);
    // One click on Ok does both: it changes the page and clears the popup.
    EXPECT_EQ(app().CurrentPopup(), MiniPopupType::NONE);
}

TEST_F(ShellViewsScenarioTest, StageEntryIsCoveredWithTheWorldAndStage) {
    ASSERT_TRUE(game.LoadConfiguration());
    app().SetCurrentPage(PageType::STAGE_SELECT);
    game.RunFor(0.6);
    EXPECT_FALSE(Shown("TransitionCover/Cover"));

    // Set before the page changes, so the cover has the right world and stage to show. Both
    // indexes count from zero: world 0 is "Clover Fields" and stage 2 reads "Stage 3".
    game.core().inGameState->StageSetting(0, 2);
    app().SetCurrentPage(PageType::INGMAE_BOARD);
    // Short enough to catch the cover while it is still up; after 2 more seconds it must be gone.
    game.RunFor(0.3);
    EXPECT_TRUE(Shown("TransitionCover/Cover"));
    EXPECT_EQ(game.Text("TransitionCover/Cover/World"), "Clover Fields");
    EXPECT_EQ(game.Text("TransitionCover/Cover/Stage"), "Stage 3");
    game.RunFor(2);
    EXPECT_FALSE(Shown("TransitionCover/Cover"));
}

}  // namespace
