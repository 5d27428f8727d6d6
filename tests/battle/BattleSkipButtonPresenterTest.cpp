/*
 * Tests the three control buttons of the battle page, each on a bare object over the battle scene.
 * Every test creates its object inactive, adds the presenter and its widgets, links them to the
 * scene's model and only then activates it. Clicks go straight to the button, and the effect is
 * read from the label or the model.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleGiveupControlButtonPresenter.h"
#include "battle/BattleScene.h"
#include "battle/BattleSkipButtonPresenter.h"
#include "battle/BattleSpeedControlButtonPresenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace {

TEST(BattleSkipButtonPresenterTest, LockedForFiveSecondsWhileCountingDown) {
    BattleTest::BattleScene f;
    auto& object = f.scene.CreateObject("Skip");
    object.SetActive(false);
    auto& skip = object.AddComponent<App::BattleSkipButtonPresenter>();
    skip.button = &object.AddComponent<Engine::Button>();
    skip.textMesh = &object.AddComponent<Engine::Label>();
    skip.model = f.model;
    // The key doubles as the text pattern here, with {0} replaced by the countdown number.
    skip.stringTableKey = "SKIP {0}";
    skip.stringTableKey2 = "SKIP";
    object.SetActive(true);

    struct Case {
        double at;
        const char* label;
        // The label holds at 3 until after 2.9 seconds, then drops once a second. At 5.5 seconds
        // it still shows 0 but the button already works; the plain text follows later.
        bool clickable;
    } cases[] = {{0.5, "SKIP 3", false}, {2.9, "SKIP 3", false}, {3.5, "SKIP 2", false},
                 {4.5, "SKIP 1", false}, {5.5, "SKIP 0", true},  {6.5, "SKIP", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // The times are absolute, so only the remainder is run: from 0.5 to 2.9 that is 2.4
        // seconds.
        f.loop.RunFor(c.at - f.scene.time().time);
        EXPECT_EQ(skip.textMesh->text(), c.label);
        // Clicked in every case, so the early ones also prove that a locked button leaves the
        // model untouched.
        skip.button->Click();
        EXPECT_EQ(f.model->battleSkipTriggered, c.clickable);
        EXPECT_EQ(f.model->isSkipEnable, c.clickable);
    }
}

TEST(BattleSpeedControlButtonPresenterTest, ClicksCycleThroughTheSpeeds) {
    BattleTest::BattleScene f;
    auto& object = f.scene.CreateObject("Speed");
    object.SetActive(false);
    auto& speed = object.AddComponent<App::BattleSpeedControlButtonPresenter>();
    speed.button = &object.AddComponent<Engine::Button>();
    speed.textMesh = &object.AddComponent<Engine::Label>();
    speed.model = f.model;
    speed.stringTableKey = "x{0}";
    object.SetActive(true);
    EXPECT_EQ(speed.textMesh->text(), "x1");
    // Starting at x1, the third click wraps round from the last speed to the first.
    for (const char* shown : {"x1.5", "x2", "x1"}) {
        speed.button->Click();
        EXPECT_EQ(speed.textMesh->text(), shown);
    }
}

TEST(BattleGiveupControlButtonPresenterTest, GivesUpOnceAndThenTakesNoTaps) {
    BattleTest::BattleScene f;
    auto& object = f.scene.CreateObject("Giveup");
    object.SetActive(false);
    auto& giveup = object.AddComponent<App::BattleGiveupControlButtonPresenter>();
    giveup.button = &object.AddComponent<Engine::Button>();
    giveup.model = f.model;
    object.SetActive(true);
    f.loop.StepFrames(1);

    // Capturing starts after the setup, so only messages from the clicks and the frame between
    // them count.
    Engine::LogCapture log;
    EXPECT_TRUE(giveup.button->Click());
    EXPECT_EQ(f.model->CurrentState(), App::BattleState::GAME_OVER);
    f.loop.StepFrames(1);
    EXPECT_FALSE(giveup.button->Click());
    EXPECT_TRUE(log.Texts(Engine::LogLevel::ERROR).empty());  // no GAME_OVER -> GAME_OVER attempt
}

}  // namespace
