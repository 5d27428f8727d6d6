/*
 * Plays the same open and close sequence in a fresh headless game for each table row, where a row
 * pairs a card's object path with the AppState setter that must drive it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "engine/GameObject.h"

namespace {

// The loading and the saving popup follow their AppState flag, the frame after it changes.
TEST(LoadingPopupPresenterTest, PopupsFollowTheirFlag) {
    struct Case {
        const char* card;
        std::function<void(App::AppState&, bool)> set;
    } cases[] = {
        {"LoadingPopup/Card", [](App::AppState& app, bool v) { app.SetIsLoadingPopupOpened(v); }},
        {"SavingPopup/Card", [](App::AppState& app, bool v) { app.SetIsSavingPopupOpened(v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        App::HeadlessGame game(App::HeadlessGame::Setup{});
        game.Step(2);
        auto& app = *game.core().appState;
        auto* card = game.Find(c.card);
        // Ends the test on a wrong path, because the checks below would otherwise go through a
        // null pointer.
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->activeSelf());
        c.set(app, true);
        game.Step(2);
        EXPECT_TRUE(card->activeSelf());
        c.set(app, false);
        game.Step(2);
        EXPECT_FALSE(card->activeSelf());
    }
}

}  // namespace
