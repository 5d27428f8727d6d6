/*
 * Follows a battle from its statuses to its saved outcome. CalcResult works the fight out in
 * advance as a log of blows; playback spreads those blows over frames into the model's hit points,
 * and a skip jumps to the last entry. BattlePage supplies the page, figures, popups and recording
 * services, Play samples hit points frame by frame, and ExpectLog compares logs. Tests prepare
 * hero and villain before Open and raise a skip after it, then check credit, stage counts, daily
 * race, save requests, events and popups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/BattleCoolTimeView.h"
#include "battle/BattleHpView.h"
#include "battle/BattleManagePresenter.h"
#include "battle/BattleScene.h"
#include "core/AppState.h"
#include "core/UserState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "persistence/GameSaveManager.h"
#include "platform/InGameRatingDialog.h"
#include "services/AnalyticsRecorder.h"
#include "services/LeaderBoardUtils.h"

namespace {

using App::ActionLog;
using App::BattleManagePresenter;
using App::CharacterStatus;

// The battle page with both figures from templates, the gauges and the two popups; inactive until
// Open(), so each test sets the stage first.
class BattlePage : public BattleTest::BattleScene {
public:
    BattleManagePresenter* presenter = nullptr;
    Engine::GameObject* page = nullptr;
    Engine::GameObject* victory = nullptr;
    Engine::GameObject* defeat = nullptr;
    App::BattleHpView* heroHp = nullptr;
    App::BattleHpView* villainHp = nullptr;
    App::BattleCoolTimeView* coolTime = nullptr;
    // Held here as well as in the scene's services, so tests can read what the presenter reports
    // to the same object.
    std::shared_ptr<ServicesTest::AnalyticsRecorder> analytics =
        std::make_shared<ServicesTest::AnalyticsRecorder>();
    std::shared_ptr<Platform::InGameRatingDialog> rating = std::make_shared<Platform::InGameRatingDialog>();

    BattlePage() {
        scene.services().Set<Platform::AnalyticsSink>(analytics);
        scene.services().Set<Platform::RatingDialog>(rating);
        auto figure = [](Engine::GameObject& parent) -> Engine::GameObject& {
            auto& made = parent.CreateChild("Figure");
            made.AddComponent<Engine::Animator>();
            return made;
        };
        scene.templates().Register("NORMAL_HERO", figure);
        scene.templates().Register(App::WorldSettingModel::GetVillainKey(0), figure);
        scene.templates().Register(
            App::WorldSettingModel::GetBattleFieldKey(0),
            [](Engine::GameObject& p) -> Engine::GameObject& { return p.CreateChild("Field"); });
        page = &scene.CreateObject("BattlePage");
        // Components are added and wired while the page is inactive, so that the battle does not
        // start with references still unset.
        page->SetActive(false);
        presenter = &page->AddComponent<BattleManagePresenter>();
        presenter->model = model;
        presenter->backgroundAncor = &page->CreateChild("Background");
        presenter->heroAnchor = &page->CreateChild("HeroAnchor");
        presenter->villainAnchor = &page->CreateChild("VillainAnchor");
        heroHp = &page->CreateChild("HeroHp").AddComponent<App::BattleHpView>();
        villainHp = &page->CreateChild("VillainHp").AddComponent<App::BattleHpView>();
        coolTime = &page->CreateChild("CoolTime").AddComponent<App::BattleCoolTimeView>();
        presenter->heroHpView = heroHp;
        presenter->villainHpView = villainHp;
        presenter->heroCoolTimeView = coolTime;
        victory = &page->CreateChild("Victory");
        defeat = &page->CreateChild("Defeat");
        presenter->victoryPopupObj = victory;
        presenter->defeatPopupObj = defeat;

        userState->SetStageCountList({4, 0});
        appState->UpdateWorldSize();
        hero->SetWorld(0);
        hero->SetStage(4);
    }

    // The worked example's villain: 70 hit points, attack 20, 1.5 s.
    void ExampleVillain() {
        // Without increments the villain is the same at any stage. Stage 0 also differs from the
        // stage count of 4, so tests can tell the played stage from the count.
        SetVillainTemplate({{"startStage", 0}, {"baseHp", 70}, {"baseAttack", 20}, {"baseCooltime", 1.5}});
        hero->SetStage(0);
    }

    // Activation starts the battle: the log is ready on return, before a frame has run.
    void Open() { page->SetActive(true); }

    // The events' names in the order they were reported.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) names.push_back(e.name);
        return names;
    }
    // An event's own integer parameter; -1 when it has none of the key.
    static int64_t IntParameter(const ServicesTest::RecordedEvent& e, const std::string& key) {
        for (const auto& [name, value] : e.parameters)
            if (name == key && std::holds_alternative<int64_t>(value)) return std::get<int64_t>(value);
        return -1;
    }
};

// One fight and its expected log. A status lists hit points, attack, cool time and remaining cool
// time. A log entry lists the hero's hit points and remaining time, the villain's hit points, who
// struck (0 hero, 1 villain), the time, and the time since the previous entry.
struct CalcCase {
    const char* name;
    CharacterStatus hero, villain;
    std::vector<ActionLog> log;
};

// Times are allowed 1e-12 of rounding. The size check leaves this function before a shorter actual
// log could be indexed past its end, but the calling test carries on.
void ExpectLog(const std::vector<ActionLog>& actual, const std::vector<ActionLog>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].actionType, expected[i].actionType);
        EXPECT_DOUBLE_EQ(actual[i].heroHp, expected[i].heroHp);
        EXPECT_DOUBLE_EQ(actual[i].villainHp, expected[i].villainHp);
        EXPECT_NEAR(actual[i].heroRemainTime, expected[i].heroRemainTime, 1e-12);
        EXPECT_NEAR(actual[i].time, expected[i].time, 1e-12);
        EXPECT_NEAR(actual[i].deltaTime, expected[i].deltaTime, 1e-12);
    }
}

TEST(BattleManagePresenterCalcTest, LogFollowsTheCoolTimes) {
    // In the worked example the hero strikes at 1, 2 and 3 s and the villain at 1.5 s, when the
    // hero's next blow is 0.5 s away. Both are due again at 3 s; the hero goes first and takes the
    // villain from 10 to -20, so the villain's second blow is not logged. Logged hit points are
    // not clamped at 0.
    const CalcCase cases[] = {
        {"worked example",
         {100, 30, 1.0, 1.0},
         {70, 20, 1.5, 1.5},
         {{100, 1.0, 40, 0, 1.0, 1.0},
          {80, 0.5, 40, 1, 1.5, 0.5},
          {80, 1.0, 10, 0, 2.0, 0.5},
          {80, 1.0, -20, 0, 3.0, 1.0}}},
        {"ties go to the hero",
         {100, 10, 1.0, 1.0},
         {15, 50, 1.0, 1.0},
         {{100, 1.0, 5, 0, 1.0, 1.0}, {50, 1.0, 5, 1, 1.0, 0.0}, {50, 1.0, -5, 0, 2.0, 1.0}}},
        {"the villain's first blow ends it",
         {20, 1, 5.0, 5.0},
         {2, 30, 1.0, 1.0},
         {{-10, 4.0, 2, 1, 1.0, 1.0}}},
        {"no hit points for the villain: nothing to fight", {100, 10, 1, 1}, {0, 10, 1, 1}, {}},
        {"no hit points for the hero: nothing to fight", {0, 10, 1, 1}, {10, 10, 1, 1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePage f;
        f.model->heroStatus = c.hero;
        f.model->villainStatus = c.villain;
        // Called directly on the inactive page, so the fight uses the statuses assigned above and
        // not ones set up from the hero and a template.
        f.presenter->CalcResult();
        ExpectLog(f.presenter->logList, c.log);
    }
}

TEST(BattleManagePresenterCalcTest, DegenerateStatusesStillEnd) {
    const double minimum = App::BattleManageModel::MIN_COOLTIME;
    struct Case {
        const char* name;
        CharacterStatus hero, villain;
        bool heroWins;
        // 0 means that the number of entries is not checked.
        size_t attacks;
    } cases[] = {
        {"villain without cool time or attack", {100, 1, 1, 1}, {3, 0, 0, 0}, true, 0},
        {"hero without attack strikes for 1", {100, 0, 1, 1}, {3, 0, 1, 1}, true, 0},
        {"both without cool time", {100, 5, 0, 0}, {10, 1, 0, 0}, true, 0},
        {"villain too strong to finish",
         {100, 1, 1, 1},
         {1e9, 0, 1, 1},
         false,
         BattleManagePresenter::MAX_ACTION_COUNT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePage f;
        f.model->heroStatus = c.hero;
        f.model->villainStatus = c.villain;
        f.presenter->CalcResult();
        ASSERT_FALSE(f.presenter->logList.empty());
        // The last entry decides the winner: a villain at or below 0 is a victory. With 1e9 hit
        // points against blows of 1, the log stops at MAX_ACTION_COUNT with the villain still
        // standing.
        EXPECT_EQ(f.presenter->logList.back().villainHp <= 0, c.heroWins);
        if (c.attacks) {
            EXPECT_EQ(f.presenter->logList.size(), c.attacks);
        }
        for (size_t i = 1; i < f.presenter->logList.size(); ++i) {
            const auto& e = f.presenter->logList[i];
            // deltaTime runs from the previous entry, so for two blows in a row by one side it
            // spans that side's whole cool time, which must reach the minimum even when the status
            // says 0. Blows by opposite sides may share an instant, with deltaTime 0, and are not
            // held to this.
            if (e.actionType == f.presenter->logList[i - 1].actionType) {
                ASSERT_GE(e.deltaTime, minimum - 1e-12);
            }
        }
    }
}

// Hit points seen after every frame, with the game time they first appeared at.
struct Change {
    double time, heroHp, villainHp;
};

// Runs frames of 1 ms and records a change when either figure's hit points differ from the frame
// before. Hits that land in the same frame appear as one Change.
std::vector<Change> Play(BattlePage& f, double seconds) {
    std::vector<Change> changes;
    double hero = f.model->heroStatus.hp, villain = f.model->villainStatus.hp;
    const double end = f.scene.time().time + seconds;
    while (f.scene.time().time < end) {
        f.loop.Step(0.001);
        if (f.model->heroStatus.hp != hero || f.model->villainStatus.hp != villain) {
            hero = f.model->heroStatus.hp;
            villain = f.model->villainStatus.hp;
            changes.push_back({f.scene.time().time, hero, villain});
        }
    }
    return changes;
}

TEST(BattleManagePresenterPlaybackTest, HitsLandAtTheirWaitsWithTheirFractions) {
    struct Case {
        const char* name;
        int32_t speedIndex;
        double pace;
    } cases[] = {{"normal speed", 0, 1.0}, {"double speed", 2, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePage f;
        f.ExampleVillain();
        f.hero->SetAttack(30);
        f.hero->SetLevel(10);  // past the cool-time list: 1.1 s
        // Index 2 doubles the speed: waits halve on the scene's clock, so expected times are
        // divided by pace, and 6 s of play cover what takes 12 s at normal speed.
        f.model->timeScaleIndex.SetValue(c.speedIndex);
        f.Open();
        // The five blows: hero at 1.1 s (villain 40), villain at 1.5 s (hero 80), hero at 2.2 s
        // (villain 10), villain at 3.0 s (hero 60), hero at 3.3 s (villain -20).
        ASSERT_EQ(f.presenter->logList.size(), 5u);
        const std::vector<Change> changes = Play(f, 12.0 / c.pace);

        // First hero attack after 3 s and the hero's 1.1 s: 0.25, 0.25 and 0.5 of 30.
        const double start = 3 + 1.1;
        const std::vector<Change> expected = {
            {start + 0.06666667, 100, 62.5},
            {start + 0.16666667, 100, 55},
            {start + 0.38333334, 100, 40},
        };
        ASSERT_GE(changes.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(changes[i].time, expected[i].time / c.pace, 0.003);
            EXPECT_DOUBLE_EQ(changes[i].villainHp, expected[i].villainHp);
        }
        // The villain strikes twice for half its attack each.
        EXPECT_DOUBLE_EQ(changes[3].heroHp, 90);
        EXPECT_DOUBLE_EQ(changes[4].heroHp, 80);
        EXPECT_NEAR(changes[4].time - changes[3].time, 0.21666667 / c.pace, 0.003);
        // The fractions of a blow add up to 1, so playback ends on the logged value, -20.
        EXPECT_DOUBLE_EQ(f.model->villainStatus.hp, f.presenter->logList.back().villainHp);
        EXPECT_TRUE(f.presenter->IsBattleEnded());
        EXPECT_TRUE(f.victory->activeSelf());
        EXPECT_FALSE(f.defeat->activeSelf());
    }
}

TEST(BattleManagePresenterPlaybackTest, EmptyLogEndsAfterTheStartWait) {
    BattlePage f;
    // A villain with 0 hit points leaves the log empty, which counts as a victory once the 3 s
    // start wait is over; the checks fall at 2.9 s and 3.1 s, on either side of it.
    f.SetVillainTemplate({{"startStage", 0}, {"baseHp", 0}, {"baseCooltime", 1.0}});
    f.Open();
    EXPECT_TRUE(f.presenter->logList.empty());
    f.loop.RunFor(2.9);
    EXPECT_FALSE(f.presenter->IsBattleEnded());
    f.loop.RunFor(0.2);
    EXPECT_TRUE(f.presenter->IsBattleEnded());
    EXPECT_TRUE(f.victory->activeSelf());
}

TEST(BattleManagePresenterSkipTest, SkipJumpsToTheLoggedOutcomeOnce) {
    BattlePage f;
    f.ExampleVillain();
    f.hero->SetAttack(30);
    // With 10 hit points the hero falls to the villain's first blow of 20, before landing the
    // three blows of 30 that 70 hit points take.
    f.hero->SetHp(10);
    f.Open();
    // One second is still within the start wait, so no blow has landed and the final hit points
    // must come from the log.
    f.loop.RunFor(1);
    f.model->battleSkipTriggered = true;
    f.loop.Step();
    EXPECT_FALSE(f.model->battleSkipTriggered);
    EXPECT_TRUE(f.presenter->IsBattleEnded());
    // Playback must have stopped, or its remaining blows would still change the hit points after
    // the outcome.
    EXPECT_FALSE(f.presenter->workerRoutine);
    EXPECT_DOUBLE_EQ(f.model->heroStatus.hp, f.presenter->logList.back().heroHp);
    EXPECT_TRUE(f.defeat->activeSelf());

    // A second trigger is consumed too, but the unchanged list of writes shows that the outcome is
    // not applied again.
    const auto writes = App::GameSaveManager::IssuedWrites();
    f.model->battleSkipTriggered = true;
    f.loop.Step();
    EXPECT_FALSE(f.model->battleSkipTriggered);
    EXPECT_EQ(App::GameSaveManager::IssuedWrites(), writes);
}

TEST(BattleManagePresenterOutcomeTest, VictoryPaysAdvancesAndSaves) {
    BattlePage f;
    f.ExampleVillain();
    f.hero->SetAttack(100);
    f.userState->SetCredit(50);
    // The list of writes is static, not part of the page, so it is emptied before Open to leave
    // just this battle's.
    App::GameSaveManager::ClearIssuedWrites();
    f.Open();
    // The flags go up after Open, because SetupStatus clears them both.
    f.model->isSkipEnable = true;
    f.model->battleSkipTriggered = true;
    f.loop.Step();

    EXPECT_EQ(f.userState->Credit(), 150);
    EXPECT_TRUE(f.userState->IsLastGameWin());
    // The count goes from 4 to 5 although stage 0 was played: a victory adds one to the count and
    // does not derive it from the stage.
    EXPECT_EQ(f.userState->StageCountList().at(0), 5);
    EXPECT_EQ(f.userState->DailyRace().currentProgress, 1);
    EXPECT_TRUE(f.appState->dailyRaceTriggered);
    const auto writes = App::GameSaveManager::IssuedWrites();
    for (const char* w : {"UpdateUserStageCount", "UpdateBoardData(0)", "UpdateUserLastGameResult",
                          "UpdateUserDailyRaceData"}) {
        SCOPED_TRACE(w);
        EXPECT_NE(std::find(writes.begin(), writes.end(), w), writes.end());
    }
    EXPECT_EQ(f.presenter->heroAnimator->GetInteger("StateType"), 2);
    EXPECT_EQ(f.presenter->villainAnimator->GetInteger("StateType"), 3);

    // The new stage count goes to the world's leaderboard; the player is asked for a rating.
    EXPECT_EQ(App::LeaderBoardUtils::BestScore("World_1"), 5);
    EXPECT_TRUE(f.rating->IsShowing());
    ASSERT_EQ(f.EventNames(), (std::vector<std::string>{"enter_battle_event", "victory_game_event"}));
    // The victory is reported for the stage that was played, not the one it leads to.
    EXPECT_EQ(BattlePage::IntParameter(f.analytics->events[1], "world"), 0);
    EXPECT_EQ(BattlePage::IntParameter(f.analytics->events[1], "stage"), 0);
}

TEST(BattleManagePresenterOutcomeTest, VictoryCoinsStopAtTheLargestCredit) {
    // This victory pays 100, so the first amount leaves no room and the second room for 10; both
    // must stop at the maximum.
    for (const int64_t held : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - 10}) {
        SCOPED_TRACE(held);
        BattlePage f;
        f.ExampleVillain();
        f.hero->SetAttack(100);
        f.userState->SetCredit(held);
        f.Open();
        f.model->isSkipEnable = true;
        f.model->battleSkipTriggered = true;
        f.loop.Step();
        EXPECT_EQ(f.userState->Credit(), std::numeric_limits<int64_t>::max()) << "never wraps negative";
    }
}

TEST(BattleManagePresenterOutcomeTest, BattleStartIsReportedWithBothStatuses) {
    BattlePage f;
    f.hero->SetAttack(30);
    f.SetVillainTemplate({{"startStage", 3},
                          {"baseHp", 100},
                          {"incHp", 20},
                          {"baseAttack", 10},
                          {"incAttack", 2},
                          {"baseCooltime", 2.0},
                          {"incCooltime", -0.05}});
    f.hero->SetStage(5);
    f.Open();
    ASSERT_EQ(f.EventNames(), std::vector<std::string>{"enter_battle_event"});
    const auto& p = f.analytics->events[0].parameters;
    const std::vector<std::string> keys = {"world",
                                           "stage",
                                           "hero_status_hp",
                                           "hero_status_attack",
                                           "hero_status_cooltime",
                                           "villain_status_hp",
                                           "villain_status_attack",
                                           "villain_status_cooltime"};
    // These eight parameters must come first and in this order; more may follow.
    ASSERT_GE(p.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(p[i].first, keys[i]);
    // std::get throws on another type, so stage and attack must be sent as int64_t and hit points
    // as double. Stage 5 is two past startStage, hence 100 + 2 * 20 = 140 and 10 + 2 * 2 = 14.
    EXPECT_EQ(std::get<int64_t>(p[1].second), 5);
    EXPECT_EQ(std::get<int64_t>(p[3].second), 30);
    EXPECT_DOUBLE_EQ(std::get<double>(p[5].second), 140);
    EXPECT_EQ(std::get<int64_t>(p[6].second), 14);
}

TEST(BattleManagePresenterOutcomeTest, DefeatAndGiveUpChangeNothingButTheRaceSave) {
    struct Case {
        const char* name;
        bool giveUp;
    } cases[] = {{"lost fight", false}, {"given up", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePage f;
        f.ExampleVillain();
        f.hero->SetAttack(1);
        f.hero->SetHp(10);
        f.userState->SetCredit(50);
        App::GameSaveManager::ClearIssuedWrites();
        f.Open();
        if (c.giveUp) {
            f.loop.RunFor(1);
            f.model->TransitionTo(App::BattleState::GAME_OVER);
            f.loop.Step();
        } else {
            // 20 s cover the 3 s start wait and the villain's blow 1.5 s later, which ends the
            // fight.
            f.loop.RunFor(20);
        }
        EXPECT_TRUE(f.presenter->IsBattleEnded());
        EXPECT_TRUE(f.defeat->activeSelf());
        EXPECT_EQ(f.userState->Credit(), 50);
        EXPECT_EQ(f.userState->StageCountList().at(0), 4);
        EXPECT_FALSE(f.userState->IsLastGameWin());
        // Compared as a whole list, so one further save request fails the test.
        EXPECT_EQ(App::GameSaveManager::IssuedWrites(), std::vector<std::string>{"UpdateUserDailyRaceData"});
        EXPECT_EQ(f.presenter->heroAnimator->GetInteger("StateType"), 3);
        EXPECT_FALSE(f.rating->IsShowing());
        EXPECT_FALSE(App::LeaderBoardUtils::BestScore("World_1"));
        ASSERT_EQ(f.EventNames(), (std::vector<std::string>{"enter_battle_event", "defeat_game_event"}));
        EXPECT_EQ(BattlePage::IntParameter(f.analytics->events[1], "stage"), 0);
    }
}

}  // namespace

// A race left from an earlier day is renewed before the win counts: the win is today's first, not
// yesterday's fifth that the next renewal would wipe.
TEST(BattleManagePresenterOutcomeTest, AVictoryAfterMidnightCountsTowardTodaysRace) {
    BattlePage f;
    f.ExampleVillain();
    f.hero->SetAttack(100);
    const int64_t now = f.appState->GetCurrentTimeStamp();
    App::DailyRaceData yesterday;
    // Two whole days back, in seconds, puts the race on an earlier date whatever the hour of the
    // run.
    yesterday.publishDate = now - 2 * 86400;
    // Progress would reach 5 if the win were counted without a renewal; after one it is 0 + 1 = 1.
    // The masks are non-zero so that their reset shows.
    yesterday.currentProgress = 4;
    yesterday.maskAcceptReward = 3;
    yesterday.maskAcceptRewardAd = 1;
    yesterday.lastClearDate = 77;
    f.userState->SetDailyRace(yesterday);
    App::GameSaveManager::ClearIssuedWrites();
    f.Open();
    f.model->isSkipEnable = true;
    f.model->battleSkipTriggered = true;
    f.loop.Step();

    const App::DailyRaceData& race = f.userState->DailyRace();
    EXPECT_EQ(race.currentProgress, 1);
    EXPECT_EQ(race.maskAcceptReward, 0);
    EXPECT_EQ(race.maskAcceptRewardAd, 0);
    EXPECT_GE(race.publishDate, now);
    EXPECT_EQ(race.lastClearDate, 77) << "renewals leave it as it was";
    const auto writes = App::GameSaveManager::IssuedWrites();
    const auto renewed = std::find(writes.begin(), writes.end(), "UpdateUserState");
    ASSERT_NE(renewed, writes.end());
    // Positions in the list give the order: the renewal goes out as UpdateUserState before the win
    // goes out as UpdateUserDailyRaceData.
    EXPECT_LT(renewed - writes.begin(),
              std::find(writes.begin(), writes.end(), "UpdateUserDailyRaceData") - writes.begin());
}
