/*
 * Follows the bundled in-app messages over three starts that share one data folder, where the
 * count of earlier showings has to survive. A helper wraps one run of the game with keyboard input
 * and gets it past the splash; each test block destroys its helper before the next begins, as
 * quitting and starting again would.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/HeadlessGame.h"
#include "app/KeyBindings.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "platform/TempDirectory.h"
#include "app/FocusNavigator.h"
#include "render/KeyMap.h"
#include "render/PointerInput.h"
#include "shell/InAppMessagePresenter.h"

namespace {

// One start of the shipped game on a data folder, from the splash tap on, with its bundled messages.
class Start {
public:
    // Members are built in declaration order, so game must stay declared before pointer and focus,
    // which take its scene. The keys are bound in the body, when all of them exist.
    explicit Start(const std::filesystem::path& folder) : game(Setup(folder)), pointer(game.scene()) {
        App::KeyBindings::Install(keys, game.scene(), pointer, focus);
    }

    bool Enter() {
        if (!game.StartUp()) return false;
        if (!game.Click("SplashPage/SplashButton")) return false;
        game.RunFor(0.6);
        return true;
    }
    // Call only once the popup object is in the scene, since the result of the lookup is
    // dereferenced directly.
    App::InAppMessagePresenter& messages() {
        return *game.Find("InAppMessagePopup")->GetComponent<App::InAppMessagePresenter>();
    }
    // Empty when no card is on show, which is how the tests tell that the queue has ended.
    std::optional<std::string> Shown() { return messages().shownId; }
    void Press(const char* key) {
        keys.Press(key);
        game.RunFor(0.6);
    }

    App::HeadlessGame game;
    Render::PointerInput pointer;
    App::FocusNavigator focus{game.scene()};
    Render::KeyMap keys;

private:
    static App::HeadlessGame::Setup Setup(const std::filesystem::path& folder) {
        App::HeadlessGame::Setup setup;
        setup.dataDir = folder;
        setup.runStartUp = true;
        return setup;
    }
};

// The allowance is used up across the starts: the first shows welcome and race, the second the
// race alone, the third nothing.
TEST(InAppMessageScenarioTest, TheBundledCardsShowOfflineAndEachOnlyAsOftenAsItMay) {
    TempDirectory folder;
    {
        Start first(folder.Path());
        ASSERT_TRUE(first.Enter());
        ASSERT_EQ(first.Shown(), "IAM_WELCOME_V1");
        EXPECT_EQ(first.messages().textTitle->text(), App::StringTableModel::GetString("IAM_TEXT_WELCOME_TITLE"));
        ASSERT_TRUE(first.messages().webImage->texture) << "the picture comes from the content folder";
        // A PNG file begins with the byte 0x89 and then the letters, so the comparison starts at
        // index 1.
        EXPECT_EQ(first.messages().webImage->texture->substr(1, 3), "PNG");
        // Space, Escape and, in the second start, Return each dismiss a card, so three ways of
        // closing are covered.
        first.Press("Space");
        EXPECT_EQ(first.Shown(), "IAM_DAILY_RACE_V1");
        first.Press("Escape");
        EXPECT_FALSE(first.Shown());
        // The app's own flag is checked besides the presenter, because a flag left set would still
        // mark the messages as open.
        EXPECT_FALSE(first.game.core().appState->IsIAMOpened());
    }
    {
        // The welcome is shown once; the daily race twice.
        Start second(folder.Path());
        ASSERT_TRUE(second.Enter());
        EXPECT_EQ(second.Shown(), "IAM_DAILY_RACE_V1");
        second.Press("Return");
        EXPECT_FALSE(second.Shown());
    }
    {
        Start third(folder.Path());
        ASSERT_TRUE(third.Enter());
        EXPECT_FALSE(third.Shown());
        EXPECT_FALSE(third.game.core().appState->IsIAMOpened());
    }
}

}  // namespace
