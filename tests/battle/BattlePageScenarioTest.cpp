/*
 * Plays whole battles in a headless game, from the opening of the battle page to the result popup
 * and the choice made there. A helper enters stage 4 of world 0 through the models; each test then
 * sets the hero's strength, opens the battle and either waits for the end or skips to it. Results
 * are read from the page's objects, the user and stage state, and the recorded analytics events.
 * The hero's figures must be set before the battle opens, because the fight's log is already
 * filled by then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "battle/BattleManageModel.h"
#include "battle/BattleHpView.h"
#include "battle/BattleManagePresenter.h"
#include "battle/BattleSkipButtonPresenter.h"
#include "config/StringTableModel.h"
#include "engine/Label.h"
#include "battle/ResultPopupScene.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "services/AnalyticsRecorder.h"
#include "stage/model/InGameUserModel.h"

namespace {

// The real game on the battle page of world 0, entered through the stage models with a hero strong or
// weak enough to decide the fight, recording analytics and with an advert the test finishes by hand.
class BattleGame {
public:
    // Both services are shared with the game: the tests read the events from one and end the
    // advert through the other.
    std::shared_ptr<ServicesTest::AnalyticsRecorder> analytics =
        std::make_shared<ServicesTest::AnalyticsRecorder>();
    std::shared_ptr<BattleTest::ManualAdService> ads = std::make_shared<BattleTest::ManualAdService>();
    std::unique_ptr<App::HeadlessGame> game;

    explicit BattleGame(int32_t hearts) {
        App::HeadlessGame::Setup setup;
        // A fixed seed keeps the random parts of the game the same from run to run.
        setup.options.seed = 5;
        setup.configureServices = [this](Engine::Scene& scene) {
            scene.services().Set<Platform::AnalyticsSink>(analytics);
            scene.services().Set<Platform::AdService>(std::static_pointer_cast<Platform::AdService>(ads));
        };
        game = std::make_unique<App::HeadlessGame>(setup);
        // An ASSERT can't be used here, as it returns a value-less return from the function, which
        // a constructor does not allow.
        EXPECT_TRUE(game->LoadConfiguration());
        // The count of 4 for world 0 matches the stage entered below; a victory there raises it to
        // 5.
        user().SetStageCountList({4, 0, 0});
        user().SetHeart(hearts);
        app().SetFocusedWorld(0);
        if (app().QuestBoardList.empty()) app().GenerateAllBoard();
        app().SetCurrentPage(App::PageType::INGMAE_BOARD);
        stage().StageSetting(0, 4);
        // The hero is reached through the stage state, so tests change his attack and hit points
        // after this setup, not before it.
        stage().SetupAllModels(user());
        game->Step();
    }

    App::AppState& app() { return *game->core().appState; }
    App::UserState& user() { return *game->core().userState; }
    App::InGameState& stage() { return *game->core().inGameState; }
    App::InGameUserModel& hero() { return *stage().InGameUser; }
    App::BattleManageModel& model() {
        return *game->Find("BattlePage")->GetComponent<App::BattleManageModel>();
    }

    // As the roll button does once the rolls are used up.
    void OpenBattle() {
        // Events from entering the stage are dropped, so the recorded list starts with the
        // battle's own.
        analytics->events.clear();
        app().SetCurrentPage(App::PageType::INGAME_BATTLE);
        game->Step(2);
    }

    // An object that doesn't exist counts as inactive, so a false result alone doesn't prove that
    // the path is right.
    bool Active(const std::string& path) {
        auto* object = game->Find(path);
        return object && object->activeInHierarchy();
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) names.push_back(e.name);
        return names;
    }
};

TEST(BattlePageScenarioTest, BattleWaitsForItsPageAndTheSkipUnlocksAfterFiveSeconds) {
    BattleGame g(2);
    EXPECT_FALSE(g.Active("BattlePage/Field"));
    g.hero().SetAttack(1000);
    g.OpenBattle();
    ASSERT_TRUE(g.Active("BattlePage/Field"));
    EXPECT_TRUE(g.Active("BattlePage/Field/HeroAnchor/Hero"));
    EXPECT_TRUE(g.Active("BattlePage/Field/VillainAnchor/Villain"));
    EXPECT_EQ(g.EventNames(), std::vector<std::string>{"enter_battle_event"});

    EXPECT_FALSE(g.game->Click("BattlePage/SkipButton"));
    // The two waits bracket the five seconds: still locked after 4.8 and open after 5.1, counted
    // from the frames stepped on opening.
    g.game->RunFor(4.8);
    EXPECT_FALSE(g.game->Click("BattlePage/SkipButton"));
    g.game->RunFor(0.3);
    ASSERT_TRUE(g.game->Click("BattlePage/SkipButton"));
    g.game->Step();
    EXPECT_TRUE(g.Active("VictoryPopup/Card"));
    EXPECT_FALSE(g.Active("DefeatPopup/Card"));
    EXPECT_EQ(g.user().StageCountList().at(0), 5);
}

// When the object or its label is absent, the text returned names the path, so a failed comparison
// tells where it looked.
std::string LabelText(App::HeadlessGame& game, const std::string& path) {
    auto* object = game.Find(path);
    auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
    return label ? label->text() : "<no label at " + path + ">";
}

// A long fight skipped as soon as it may be: the gauges show the outcome under the result, the skip control
// stays locked on its plain label, and the figures end as winner and loser rather than frozen mid-attack.
TEST(BattlePageScenarioTest, SkipShowsTheOutcomeAndTheControlStaysLockedAfterTheEnd) {
    struct Case {
        const char* name;
        int32_t attack;
        bool skip;
    } cases[] = {{"skipped", 40, true}, {"played out", 1000, false}};
    // An attack of 40 makes the fight outlast the skip lock, while 1000 lets it be played to its
    // end in the second case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleGame g(2);
        g.hero().SetAttack(c.attack);
        // As many hit points as a hero can have: small blows still win, however the content's villains grow.
        g.hero().SetHp(App::InGameUserModel::MAX_HP);
        g.OpenBattle();
        auto* battle = g.game->Find("BattlePage/Field")->GetComponent<App::BattleManagePresenter>();
        ASSERT_FALSE(battle->logList.empty());
        // The log's last entry is the outcome, known before any blow is shown. It is copied here
        // to be compared with the gauges at the end, whether the fight was skipped or played.
        const auto outcome = battle->logList.back();
        if (c.skip) {
            g.game->RunFor(App::BattleSkipButtonPresenter::LOCK_SECONDS + 0.2);
            ASSERT_FALSE(battle->IsBattleEnded()) << "a fight of small blows lasts past the lock";
            ASSERT_TRUE(g.game->Click("BattlePage/SkipButton"));
            g.game->Step();
        } else {
            ASSERT_TRUE(g.game->StepUntil([&] { return battle->IsBattleEnded(); }, 1200));
        }
        ASSERT_TRUE(battle->IsBattleEnded());
        ASSERT_TRUE(g.Active("VictoryPopup/Card"));
        // The gauges glide to their last values, so they are read only after the glide's full time
        // and a little more.
        g.game->RunFor(App::BattleHpView::GAUGE_TWEEN_SECONDS + 0.1);
        EXPECT_EQ(LabelText(*g.game, "BattlePage/Gauges/VillainHp/Hp"), "0");
        // The expected text goes through the gauge's own rounding, since the hero's final hit
        // points need not be whole.
        EXPECT_EQ(LabelText(*g.game, "BattlePage/Gauges/HeroHp/Hp"), App::BattleHpView::HpText(outcome.heroHp));
        EXPECT_EQ(g.game->Find("BattlePage/Gauges/VillainHp/Gauge/Inner/Fill")->rect.sizeDelta.x, 0);
        EXPECT_EQ(g.game->Find("BattlePage/Field/HeroAnchor/Hero")->GetComponent<Engine::Animator>()->GetInteger(
                      App::BattleManagePresenter::STATE_TYPE_KEY),
                  App::BattleManagePresenter::STATE_WINNER);

        // Seconds on, over the result: the plain label, and no click gets through.
        for (int i = 0; i < 3; ++i) {
            // Checked three times, 1.1 seconds apart, so that a label or lock that changes as the
            // seconds pass would be noticed.
            EXPECT_EQ(LabelText(*g.game, "BattlePage/SkipButton/Text"), App::StringTableModel::GetString("BATTLE_TEXT_SKIP"));
            EXPECT_FALSE(g.game->Click("BattlePage/SkipButton"));
            g.game->RunFor(1.1);
        }
    }
}

TEST(BattlePageScenarioTest, VictoryLeadsToTheNextStageForAHeart) {
    BattleGame g(2);
    g.hero().SetAttack(1000);
    const int64_t credit = g.user().Credit();
    g.OpenBattle();
    ASSERT_TRUE(g.game->StepUntil([&] { return g.Active("VictoryPopup/Card"); }, 1200));
    EXPECT_EQ(g.user().Credit(), credit + 100);
    // The card takes no tap before it has appeared.
    EXPECT_FALSE(g.game->Click("VictoryPopup/Card/NextButton"));
    // This wait lets the card finish appearing, after which its buttons take clicks.
    g.game->RunFor(2.8);
    // Read after the victory and before the advert, so the rise below comes from the advert's
    // reward alone.
    const int64_t diamonds = g.user().Diamond();
    ASSERT_TRUE(g.game->Click("VictoryPopup/Card/RewardActive/AdButton"));
    // The advert stays open until the test ends it; the diamonds and the inactive reward view are
    // checked straight after, with no frame between.
    g.ads->Finish(true);
    EXPECT_GT(g.user().Diamond(), diamonds);
    EXPECT_TRUE(g.Active("VictoryPopup/Card/RewardInactive"));

    ASSERT_TRUE(g.game->Click("VictoryPopup/Card/NextButton"));
    g.game->Step(2);
    EXPECT_EQ(g.app().CurrentPage(), App::PageType::INGMAE_BOARD);
    // Going on to the next stage costs one of the two hearts.
    EXPECT_EQ(g.user().Heart(), 1);
    EXPECT_EQ(g.hero().Stage(), 5);
    EXPECT_FALSE(g.Active("VictoryPopup/Card"));
    EXPECT_FALSE(g.Active("BattlePage/Field"));
    EXPECT_EQ(g.EventNames(), (std::vector<std::string>{"enter_battle_event", "victory_game_event",
                                                        "click_button_event", "enter_game_event"}));
}

TEST(BattlePageScenarioTest, DefeatOffersRetryOrTheWayBack) {
    struct Case {
        const char* name;
        int32_t hearts;
        const char* button;
        App::PageType page;
        App::MiniPopupType popup;
        // The events after the two that every case shares, the battle's start and the defeat.
        std::vector<std::string> eventsAfterDefeat;
    } cases[] = {
        {"retry",
         2,
         "DefeatPopup/Card/RetryButton",
         App::PageType::INGMAE_BOARD,
         App::MiniPopupType::NONE,
         {"enter_game_event"}},
        {"retry without hearts",
         0,
         "DefeatPopup/Card/RetryButton",
         App::PageType::INGAME_BATTLE,
         App::MiniPopupType::HEART,
         {"open_mini_event(HEART)"}},
        {"back",
         2,
         "DefeatPopup/Card/BackButton",
         App::PageType::STAGE_SELECT,
         App::MiniPopupType::NONE,
         {"enter_main_event"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleGame g(c.hearts);
        // One attack and one hit point make sure the hero loses.
        g.hero().SetAttack(1);
        g.hero().SetHp(1);
        g.OpenBattle();
        g.game->RunFor(30);
        ASSERT_TRUE(g.Active("DefeatPopup/Card"));
        EXPECT_EQ(g.user().StageCountList().at(0), 4);
        // Being an ASSERT, this also guarantees the two leading events that are skipped by index
        // further down.
        ASSERT_EQ(g.EventNames(), (std::vector<std::string>{"enter_battle_event", "defeat_game_event"}));

        ASSERT_TRUE(g.game->Click(c.button));
        g.game->Step(2);
        EXPECT_EQ(g.app().CurrentPage(), c.page);
        EXPECT_EQ(g.app().CurrentPopup(), c.popup);
        EXPECT_EQ(g.hero().Stage(), 4);
        // A heart is spent only when the choice leads back to the board: retry goes from 2 to 1,
        // retry without hearts stays at 0 and opens the heart popup, and going back keeps both.
        EXPECT_EQ(g.user().Heart(), c.page == App::PageType::INGMAE_BOARD ? c.hearts - 1 : c.hearts);
        const std::vector<std::string> names = g.EventNames();
        EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()), c.eventsAfterDefeat);
    }
}

}  // namespace
