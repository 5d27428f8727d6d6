/*
 * Measures how readable the text is on the game's screens, in the normal and the high-contrast
 * look. A table pairs each screen's name with a function that brings a freshly started game there;
 * the first test sets look and scale, calls that function, then reads the contrast of the scene as
 * it stands. The second test goes through the real start-up instead, because its splash and
 * message card depend on that sequence. Both gather the labels below the limit into one report, so
 * a single run names every offender on a screen.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "app/HeadlessGame.h"
#include "app/KeyBindings.h"
#include "core/AppState.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "engine/DisplaySettings.h"
#include "render/ContrastCheck.h"
#include "scenarios/PlayedStage.h"

namespace {

using App::MiniPopupType;
using App::PageType;
using ScenarioTest::PlayedStage;

// A screen of the game as a player reaches it.
struct Screen {
    const char* name;
    // Gets a started game with no other screen visited before it, and returns false when the
    // screen did not come up, which ends the test before anything is measured.
    std::function<bool(PlayedStage&)> reach;
};

// Sets the popup on the app state without a click, so no button leading to it has to be in reach.
// The constant true lets it stand at the end of an && chain, as in the leave-stage entry.
bool Popup(PlayedStage& play, MiniPopupType popup) {
    play.app().SetCurrentPopup(popup);
    play.Settle();
    return true;
}

bool Page(PlayedStage& play, PageType page) {
    play.app().SetCurrentPage(page);
    play.Settle();
    play.game.RunFor(1.5);
    return true;
}

bool World(PlayedStage& play, int32_t world) {
    play.app().SetFocusedWorld(world);
    play.game.RunFor(1.5);
    return true;
}

// Enters the stage by its real button, so the click can be refused; the page is checked after
// three seconds because a click alone does not prove the board opened. The tutorial is left up,
// and entries that need the bare board press Escape next.
bool OnBoard(PlayedStage& play) {
    if (!play.Click("StageSelectPage/Worlds/EnterButton")) return false;
    play.game.RunFor(3);
    return play.app().CurrentPage() == PageType::INGMAE_BOARD;
}

const Screen kScreens[] = {
    {"splash", [](PlayedStage& p) { return Page(p, PageType::SPLASH); }},
    {"stage select, first world", [](PlayedStage& p) { return World(p, 0); }},
    {"stage select, second world", [](PlayedStage& p) { return World(p, 1); }},
    {"stage select, third world", [](PlayedStage& p) { return World(p, 2); }},
    {"settings popup", [](PlayedStage& p) { return Popup(p, MiniPopupType::SETTING); }},
    {"heart popup", [](PlayedStage& p) { return Popup(p, MiniPopupType::HEART); }},
    {"diamond popup", [](PlayedStage& p) { return Popup(p, MiniPopupType::DIAMOND); }},
    {"daily race popup", [](PlayedStage& p) { return Popup(p, MiniPopupType::DAILY_RACE); }},
    {"shop page", [](PlayedStage& p) { return Page(p, PageType::SHOP); }},
    {"inventory page", [](PlayedStage& p) { return Page(p, PageType::INVENTORY); }},
    {"board page with the tutorial", [](PlayedStage& p) { return OnBoard(p); }},
    {"board page", [](PlayedStage& p) {
         if (!OnBoard(p)) return false;
         // Escape takes the tutorial away first; the roll that follows is meant for the board
         // below it, and the return value confirms that the tutorial is gone.
         p.Press("Escape");
         p.Settle();
         p.Click("BoardPage/RollButton");
         p.Settle();
         return !p.app().IsTutorialOpened();
     }},
    {"leave-stage confirmation", [](PlayedStage& p) {
         return OnBoard(p) && Popup(p, MiniPopupType::INGAME_BACK_CONFIRM);
     }},
    {"battle page", [](PlayedStage& p) {
         if (!OnBoard(p)) return false;
         p.Press("Escape");
         // With the rolls used up, the next press of the roll button leads to the battle page
         // instead of another roll.
         p.SpendRolls();
         p.Click("BoardPage/RollButton");
         p.game.RunFor(2);
         return p.app().CurrentPage() == PageType::INGAME_BATTLE;
     }},
    {"victory popup", [](PlayedStage& p) { return p.PlayOneStage(); }},
    {"rating request", [](PlayedStage& p) {
         if (!p.PlayOneStage()) return false;
         // The rating request comes after the victory card, so the card is dismissed first and the
         // dialog gets two seconds to appear.
         p.Press("Escape");
         p.game.RunFor(2);
         return p.PopupShown("RatingDialog");
     }},
    {"tip toast", [](PlayedStage& p) {
         if (!OnBoard(p)) return false;
         p.Press("Escape");
         p.Settle();
         p.Click("BoardPage/ReinforceBoard/Tile0");  // no coin, no die: the toast says what it takes
         // A short fixed run in place of Settle, with Shown confirming that the toast is up at the
         // moment the text is measured.
         p.game.RunFor(0.6);
         return p.Shown("TipToast/Cover");
     }},
    {"shop confirmation", [](PlayedStage& p) {
         Page(p, PageType::SHOP);
         p.Click("ShopPage/Goods/ITEM_A/Buy");
         p.Settle();
         return p.PopupShown("ConfirmPopup");
     }},
    {"purchase complete", [](PlayedStage& p) {
         Page(p, PageType::SHOP);
         p.Click("ShopPage/Goods/ITEM_A/Buy");
         p.Settle();
         p.Click("ConfirmPopup/Card/Ok");
         p.game.RunFor(1.5);
         return p.PopupShown("ConfirmResultPopup");
     }},
};

std::string Hex(Engine::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
    return text;
}

struct Look {
    const char* name;
    bool highContrast;
};

// Every label on every screen reads at least 4.5:1 against what is drawn behind it, in the normal and
// the high-contrast look, also on the screens laid out again for the largest interface scale (where the
// views stand on other backgrounds).
TEST(ContrastScenarioTest, EveryTextOnEveryScreenMeetsTheAaRatio) {
    for (const int32_t scale : {100, 300})
    for (const Look look : {Look{"normal", false}, Look{"high contrast", true}}) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(look.name) + ": " + screen.name + " at " + std::to_string(scale) + "%");
            // A new game for every combination of scale, look and screen, so hearts, coins or
            // popups left by one entry cannot change the next. The fixed seed keeps the screens
            // the same from run to run.
            PlayedStage play(11);
            ASSERT_TRUE(play.Start());
            // Look and scale are set before the screen is reached, and a frame is stepped after
            // them, so the way to the screen is already walked under these settings.
            Engine::DisplaySettings::SetHighContrast(play.game.scene(), look.highContrast);
            Engine::DisplaySettings::OverrideUiScale(play.game.scene(), scale);
            play.game.NoteInput();
            play.game.Step();
            ASSERT_TRUE(screen.reach(play)) << "the screen was not reached";
            const auto readings = Render::ContrastCheck::Measure(play.game.scene());
            // Without this, a scene that yields no readings would pass, since an empty list holds
            // no low ratio.
            EXPECT_GT(readings.size(), 2u) << "texts were found";
            std::ostringstream low;
            for (const auto& r : readings)
                if (r.ratio < Render::ContrastCheck::AA_NORMAL_TEXT)
                    low << "  " << r.path << " \"" << r.text.substr(0, 40) << "\" " << r.ratio << ":1 ("
                        << Hex(r.textColor) << " on " << Hex(r.background) << ")\n";
            EXPECT_TRUE(low.str().empty()) << "below 4.5:1:\n" << low.str();
        }
    }
}

// The screens of a real start-up: the splash waiting for its tap and the in-app messages after it.
TEST(ContrastScenarioTest, TheStartUpScreensMeetTheAaRatio) {
    for (const Look look : {Look{"normal", false}, Look{"high contrast", true}}) {
        SCOPED_TRACE(look.name);
        App::HeadlessGame::Setup setup;
        setup.options.seed = 11;
        setup.runStartUp = true;
        App::HeadlessGame game(std::move(setup));
        // The look is chosen before StartUp, so the splash is already shown in it.
        Engine::DisplaySettings::SetHighContrast(game.scene(), look.highContrast);
        ASSERT_TRUE(game.StartUp());
        game.RunFor(1);
        // Runs once for each of the two screens on the same game. It needs only two readings, one
        // fewer than the first test asks for.
        auto check = [&](const char* screen) {
            SCOPED_TRACE(screen);
            std::ostringstream low;
            const auto readings = Render::ContrastCheck::Measure(game.scene());
            EXPECT_GT(readings.size(), 1u);
            for (const auto& r : readings)
                if (r.ratio < Render::ContrastCheck::AA_NORMAL_TEXT)
                    low << "  " << r.path << " \"" << r.text.substr(0, 40) << "\" " << r.ratio << ":1 ("
                        << Hex(r.textColor) << " on " << Hex(r.background) << ")\n";
            EXPECT_TRUE(low.str().empty()) << "below 4.5:1:\n" << low.str();
        };
        check("splash");
        ASSERT_TRUE(game.Click("SplashPage/SplashButton"));
        // The card arrives at no fixed frame, so the game steps until it exists and counts as
        // shown; the null check covers the frames in which Find has nothing to return.
        ASSERT_TRUE(game.StepUntil([&] {
            auto* message = game.Find("InAppMessagePopup");
            return message && App::KeyBindings::IsPopupShown(*message);
        }));
        // Gives the card time to finish opening, so its text is measured at rest.
        game.RunFor(0.6);
        check("in-app message");
    }
}

}  // namespace
