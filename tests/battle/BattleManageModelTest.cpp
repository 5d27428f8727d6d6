/*
 * Checks the battle model's two jobs: moving between states and preparing both fighters. State
 * tests replace or read the transition table, subscribe through Record, and compare what was
 * delivered with the current state; the two can differ, because subscribers get one state per
 * frame. Status tests write the hero and a villain template, call SetupStatus and read the
 * resulting figures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleManageModel.h"
#include "battle/BattleScene.h"
#include "engine/Log.h"

namespace {

using App::BattleState;
using App::BattleStateTransition;

class BattleManageModelTest : public ::testing::Test {
protected:
    BattleTest::BattleScene f;
    std::vector<BattleState> entered;

    // Subscribing replays nothing, so entered lists just the states announced after this call.
    // Call it before the first state a test wants to see.
    void Record() {
        f.model->OnStateChangedAsObservable().Subscribe([this](const BattleState& s) { entered.push_back(s); });
    }
};

TEST_F(BattleManageModelTest, GiveUpTableAllowsGameOverOnceFromBeforeStart) {
    f.model->transitionData = {{BattleState::BEFORE_START, BattleState::GAME_OVER}};
    Record();
    f.model->InitState();
    // A new frame is needed: a second state in the frame of InitState would change the current
    // state without reaching subscribers.
    f.loop.Step();
    f.model->TransitionTo(BattleState::GAME_OVER);
    EXPECT_EQ(f.model->CurrentState(), BattleState::GAME_OVER);
    EXPECT_EQ(entered, (std::vector<BattleState>{BattleState::BEFORE_START, BattleState::GAME_OVER}));

    // Captured from here on, so the one expected error belongs to the repeated GAME_OVER; the
    // table has no pair that starts there.
    Engine::LogCapture log;
    f.loop.Step();
    f.model->TransitionTo(BattleState::GAME_OVER);
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR),
              std::vector<std::string>{"[Battle Manage Models] (GAME_OVER -> GAME_OVER)not valid transition, "
                                       "please check your transition data"});
}

TEST_F(BattleManageModelTest, EmptyTableRefusesEverythingButInitStillAnnounces) {
    f.model->transitionData.clear();
    Record();
    Engine::LogCapture log;
    for (BattleState target : {BattleState::IDLE, BattleState::GAME_CLEAR, BattleState::GAME_OVER}) {
        SCOPED_TRACE(App::ToString(target));
        // A fresh frame per attempt rules out the one-delivery limit as the cause of the silence.
        f.loop.Step();
        f.model->TransitionTo(target);
        EXPECT_EQ(f.model->CurrentState(), BattleState::BEFORE_START);
    }
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR).size(), 3u);
    EXPECT_TRUE(log.Contains("(BEFORE_START -> GAME_CLEAR)not valid transition"));
    // InitState works without a table entry, and the refused attempt earlier in this frame has not
    // used up the frame's delivery.
    f.model->InitState();
    EXPECT_EQ(entered, std::vector<BattleState>{BattleState::BEFORE_START});
}

TEST_F(BattleManageModelTest, DefaultTableLetsThePlayerGiveUpBeforeTheEndOnly) {
    const auto table = App::BattleManageModel::DefaultTransitionData();
    auto allowed = [&](BattleState from, BattleState to) {
        for (const auto& t : table)
            if (t == BattleStateTransition{from, to}) return true;
        return false;
    };
    EXPECT_TRUE(allowed(BattleState::BEFORE_START, BattleState::GAME_OVER));
    EXPECT_TRUE(allowed(BattleState::IDLE, BattleState::GAME_OVER));
    EXPECT_FALSE(allowed(BattleState::GAME_CLEAR, BattleState::GAME_OVER));
    EXPECT_FALSE(allowed(BattleState::GAME_OVER, BattleState::GAME_OVER));
}

TEST_F(BattleManageModelTest, OnlyTheFirstStateOfAFrameIsDelivered) {
    Record();
    f.loop.Step();
    f.model->InitState();
    f.model->TransitionTo(BattleState::IDLE);
    f.model->TransitionTo(BattleState::GAME_OVER);
    EXPECT_EQ(entered, std::vector<BattleState>{BattleState::BEFORE_START});
    EXPECT_EQ(f.model->CurrentState(), BattleState::GAME_OVER);
    // Undelivered states are dropped, not queued: the next frame brings just the BEFORE_START of
    // its own InitState.
    f.loop.Step();
    f.model->InitState();
    EXPECT_EQ(entered, (std::vector<BattleState>{BattleState::BEFORE_START, BattleState::BEFORE_START}));
}

TEST_F(BattleManageModelTest, SetupStatusFollowsTheTemplateBuffAndHero) {
    // Stage 5 is two past startStage: hit points are 100 + 2 * 20 = 140, plus 7 from the buff =
    // 147; attack is 10 + 2 * 2 = 14, without the buff; cool time is 2.0 - 2 * 0.05 = 1.9.
    f.SetVillainTemplate({{"startStage", 3}, {"baseHp", 100}, {"incHp", 20}, {"baseAttack", 10}, {"incAttack", 2},
                          {"baseCooltime", 2.0}, {"incCooltime", -0.05}});
    struct Case {
        const char* name;
        int32_t level, attack, hp;
        double heroCooltime;
        int32_t heroAttack;
    } cases[] = {
        {"plain hero", 1, 30, 80, 1.9, 30},
        {"attack 0 fights with 1", 1, 0, 100, 1.9, 1},
        {"level past the list takes the last entry", 30, 5, 100, 1.1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.hero->SetWorld(0);
        f.hero->SetStage(5);
        f.hero->SetVillainBuff(7);
        f.hero->SetLevel(c.level);
        f.hero->SetAttack(c.attack);
        f.hero->SetHp(c.hp);
        // Raised before each setup, so that the checks below prove SetupStatus clears them.
        f.model->isSkipEnable = true;
        f.model->battleSkipTriggered = true;
        f.model->SetupStatus();

        EXPECT_DOUBLE_EQ(f.model->villainStatus.hp, 147);
        EXPECT_EQ(f.model->villainStatus.attack, 14);
        EXPECT_DOUBLE_EQ(f.model->villainStatus.cooltime, 1.9);
        EXPECT_DOUBLE_EQ(f.model->villainStatus.remainCooltime, 1.9);
        EXPECT_DOUBLE_EQ(f.model->heroStatus.hp, c.hp);
        EXPECT_EQ(f.model->heroStatus.attack, c.heroAttack);
        EXPECT_DOUBLE_EQ(f.model->heroStatus.cooltime, c.heroCooltime);
        EXPECT_DOUBLE_EQ(f.model->heroStatus.remainCooltime, c.heroCooltime);
        EXPECT_FALSE(f.model->isSkipEnable);
        EXPECT_FALSE(f.model->battleSkipTriggered);
    }
}

TEST_F(BattleManageModelTest, SetupStatusKeepsTheVillainPlayable) {
    // Stage 10 would bring the cool time to 1.0 - 10 * 0.5 = -4, and stage 3 the hit points to
    // 2000000000 + 3 * 2000000000 = 8000000000; both are held at their limits. Increments and a
    // base attack left out of a template count as 0.
    struct Case {
        const char* name;
        nlohmann::json statusTemplate;
        int32_t stage;
        double hp;
        int32_t attack;
        double cooltime;
    } cases[] = {
        {"cool time shrinking below the minimum",
         {{"startStage", 0}, {"baseHp", 10}, {"baseAttack", 1}, {"baseCooltime", 1.0}, {"incCooltime", -0.5}}, 10, 10,
         1, App::BattleManageModel::MIN_COOLTIME},
        {"negative attack strikes for nothing",
         {{"startStage", 0}, {"baseHp", 10}, {"baseAttack", -5}, {"baseCooltime", 1.0}}, 0, 10, 0, 1.0},
        {"hit points past the 32-bit range stay the largest",
         {{"startStage", 0}, {"baseHp", 2000000000}, {"incHp", 2000000000}, {"baseCooltime", 1.0}}, 3, 2147483647.0,
         0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.SetVillainTemplate(c.statusTemplate);
        f.hero->SetStage(c.stage);
        f.hero->SetVillainBuff(0);
        f.model->SetupStatus();
        EXPECT_DOUBLE_EQ(f.model->villainStatus.hp, c.hp);
        EXPECT_EQ(f.model->villainStatus.attack, c.attack);
        EXPECT_DOUBLE_EQ(f.model->villainStatus.cooltime, c.cooltime);
    }
}

TEST_F(BattleManageModelTest, SpeedIndexSurvivesTheNextBattle) {
    f.model->timeScaleIndex.SetValue(2);
    f.model->SetupStatus();
    f.model->InitState();
    EXPECT_EQ(f.model->timeScaleIndex.Value(), 2);
    EXPECT_FLOAT_EQ(f.model->timeScale(), 2.0f);
    EXPECT_EQ(f.model->timeScaleListCount(), 3);
    // Index 7 is past the three speeds, and the speed stays at that of the last index, 2.
    f.model->timeScaleIndex.SetValue(7);
    EXPECT_FLOAT_EQ(f.model->timeScale(), 2.0f);
}

}  // namespace
