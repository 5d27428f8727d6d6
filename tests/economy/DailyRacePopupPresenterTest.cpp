/*
 * Drives the daily race popup from the configured steps to the paid reward. The fixture builds the
 * popup's objects by hand and links them to the presenter; Open stores a race with the wanted
 * progress and shows the popup, and the tests then read slot states, texts, bar width and the
 * user's balance. A slot moves from INACTIVE through NORMAL and AD to END, as decided by the
 * progress and two claim masks. BarWidth and StateOf are also checked with plain numbers.
 */
#include "economy/DailyRacePopupPresenter.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "economy/RewardButton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "services/AdsManager.h"

namespace {

using App::RewardButton;
using State = App::RewardButton::State;

class DailyRacePopupPresenterTest : public ::testing::Test {
protected:
    // The configuration set here takes the place of the one EconomyScene has set, so
    // REWARD_HEART_COUNT is given again. The step and reward lists are strings that hold JSON, not
    // JSON arrays.
    DailyRacePopupPresenterTest() {
        // Steps 1, 3, 5: credit, diamonds, hearts.
        world.scene.services().Set<Platform::RemoteConfigService>(std::make_shared<Platform::EmbeddedRemoteConfigService>(
            nlohmann::json{{"REWARD_HEART_COUNT", 2},
                           {"DAILY_RACE_PROGRESS_STEP_LIST", "[1, 3, 5]"},
                           {"DAILY_RACE_REWARD_LIST",
                            R"([{"type":0,"amount":100,"amount_ad":200},{"type":1,"amount":5,"amount_ad":10},)"
                            R"({"type":2,"amount":1,"amount_ad":2}])"}},
            world.scene.dispatcher()));
        auto& popup = world.scene.CreateObject("DailyRacePopup");
        // Off while the fields are filled and switched on at the end, so that the presenter does
        // not start with null labels and no slots.
        popup.SetActive(false);
        presenter = &popup.AddComponent<App::DailyRacePopupPresenter>();
        presenter->progressText = &popup.CreateChild("Progress").AddComponent<Engine::Label>();
        presenter->remainTimeText = &popup.CreateChild("Remain").AddComponent<Engine::Label>();
        bar = &popup.CreateChild("Bar");
        bar->rect.sizeDelta = {0, 36};
        presenter->progressMask = bar;
        // One slot for each configured step. rewardButtons and frontStepTexts are filled in the
        // same order, so an index means the same step in both.
        for (int i = 0; i < 3; ++i) {
            auto& slot = popup.CreateChild("Reward" + std::to_string(i));
            auto& reward = slot.AddComponent<RewardButton>();
            for (auto* info : {&reward.inactive, &reward.normal, &reward.ad, &reward.end}) {
                info->root = &slot.CreateChild("State");
                info->amountText = &info->root->AddComponent<Engine::Label>();
                info->icon = &info->root->AddComponent<Engine::Image>();
            }
            // Only these two states have something to claim, so only they get a button.
            reward.normal.button = &reward.normal.root->AddComponent<Engine::Button>();
            reward.ad.button = &reward.ad.root->AddComponent<Engine::Button>();
            presenter->rewardButtons.push_back(&reward);
            presenter->frontStepTexts.push_back(&slot.CreateChild("Step").AddComponent<Engine::Label>());
        }
        presenter->iconList = {"coin", "diamond", "heart"};
        popup.SetActive(true);
    }

    // Starts from a copy of the stored race, so the claim masks are kept. Publishing at the
    // scene's own time makes it a race of the current day, which is not due for the renewal that
    // would set the progress to 0. It has to be stored before the popup opens and shows it.
    void Open(int64_t progress) {
        App::DailyRaceData race = world.user->DailyRace();
        race.publishDate = EconomyTest::kNow;
        race.currentProgress = progress;
        world.user->SetDailyRace(race);
        world.Open(App::MiniPopupType::DAILY_RACE);
    }
    std::vector<State> States() const {
        std::vector<State> states;
        for (auto* reward : presenter->rewardButtons) states.push_back(reward->Shown());
        return states;
    }

    EconomyTest::EconomyScene world;
    App::DailyRacePopupPresenter* presenter = nullptr;
    Engine::GameObject* bar = nullptr;
};

TEST_F(DailyRacePopupPresenterTest, ShowsTheLadderForTheProgress) {
    Open(3);
    EXPECT_EQ(States(), (std::vector<State>{State::NORMAL, State::NORMAL, State::INACTIVE}));
    // The last step is the goal, so progress 3 of 5 fills three fifths of maxSize.
    EXPECT_FLOAT_EQ(bar->rect.sizeDelta.x, 3 * presenter->maxSize / 5);
    EXPECT_EQ(presenter->progressText->text(), "3 / 5");
    EXPECT_EQ(presenter->frontStepTexts[2]->text(), "5");
    EXPECT_EQ(presenter->rewardButtons[1]->normal.icon->sprite, "diamond");
    EXPECT_EQ(presenter->rewardButtons[1]->normal.amountText->text(), "5");
    EXPECT_EQ(presenter->rewardButtons[1]->ad.amountText->text(), "10");

    // Closed first, so that the second Open is a change of popup. Progress 7 is then cut to the
    // goal of 5 in both text and bar.
    world.Open(App::MiniPopupType::NONE);
    Open(7);
    EXPECT_FLOAT_EQ(bar->rect.sizeDelta.x, presenter->maxSize);
    EXPECT_EQ(presenter->progressText->text(), "5 / 5");
}

// BarWidth measures against the last step: {1, 4} with progress 2 and a full width of 100 gives 2
// / 4 * 100 = 50. An empty list or a goal of zero or less gives 0 instead of a division by zero.
TEST_F(DailyRacePopupPresenterTest, TheBarIsEmptyWithoutAGoal) {
    struct Case {
        const char* name;
        std::vector<int64_t> steps;
        int64_t progress;
        float width;
    } cases[] = {
        {"no steps", {}, 4, 0},
        {"a goal of zero", {0}, 4, 0},
        {"a negative goal", {-3}, 4, 0},
        {"negative progress", {1, 5}, -2, 0},
        {"half way", {1, 4}, 2, 50},
        {"beyond the goal", {1, 4}, 9, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(App::DailyRacePopupPresenter::BarWidth(c.progress, c.steps, 100), c.width);
    }
}

// Normal claim, then the advert claim of the same reward; each pays once.
TEST_F(DailyRacePopupPresenterTest, ARewardIsClaimedNormallyThenWithAnAdvert) {
    Open(3);
    const int64_t diamonds = world.user->Diamond();
    ASSERT_TRUE(presenter->rewardButtons[1]->normal.button->Click());
    EXPECT_EQ(world.user->Diamond(), diamonds + 5);
    // Reward i is bit 1 << i, so slot 1 gives 2. The advert claims use the same bits in a mask of
    // their own.
    EXPECT_EQ(world.user->DailyRace().maskAcceptReward, 2);
    EXPECT_EQ(presenter->rewardButtons[1]->Shown(), State::AD);
    EXPECT_FALSE(presenter->ClaimNormal(1)) << "the normal claim is taken";

    world.ads->ready = true;
    // True means that the advert has started. The 10 diamonds and the advert bit come with Watch,
    // which makes 5 + 10 = 15 in all.
    ASSERT_TRUE(presenter->ClaimAd(1));
    // While this advert plays, no other request may show one (it would take this advert's outcome).
    EXPECT_FALSE(App::AdsManager::IsReady());
    EXPECT_FALSE(App::AdsManager::TriggerRewardedAds());
    world.ads->Watch();
    EXPECT_EQ(world.user->Diamond(), diamonds + 15);
    EXPECT_EQ(world.user->DailyRace().maskAcceptRewardAd, 2);
    EXPECT_EQ(presenter->rewardButtons[1]->Shown(), State::END);
    EXPECT_EQ(world.ads->shown, 1);

    // A skipped advert pays nothing and leaves the claim open.
    presenter->ClaimNormal(0);
    ASSERT_TRUE(presenter->ClaimAd(0));
    world.ads->Skip();
    EXPECT_EQ(presenter->rewardButtons[0]->Shown(), State::AD);
    EXPECT_EQ(world.user->DailyRace().maskAcceptRewardAd, 2);
}

TEST_F(DailyRacePopupPresenterTest, HeartRewardsWaitWhileTheHeartsAreFull) {
    Open(5);
    world.user->SetHeart(5);
    // Five hearts are full. The refused claim leaves its bit unset, so it can still be made once
    // hearts are missing.
    EXPECT_FALSE(presenter->ClaimNormal(2));
    EXPECT_EQ(presenter->rewardButtons[2]->Shown(), State::NORMAL);
    EXPECT_EQ(world.user->DailyRace().maskAcceptReward, 0);

    world.user->SetHeart(3);
    EXPECT_TRUE(presenter->ClaimNormal(2));
    EXPECT_EQ(world.user->Heart(), 4);
    world.ads->ready = true;
    world.user->SetHeart(5);
    EXPECT_FALSE(presenter->ClaimAd(2)) << "no advert is shown for hearts that could not be paid";
    EXPECT_EQ(world.ads->shown, 0);
}

// The value 1 is bit 0 and belongs to reward 0, so reward 1 is still NORMAL with 1 in both masks.
// Index 70 lies outside a 64-bit mask, where a shift would be undefined, so that reward stays
// INACTIVE although progress 9 is past threshold 3.
TEST(RewardButtonTest, StatesFollowTheThresholdAndTheClaimBits) {
    struct Case {
        int64_t progress, threshold, normal, ad;
        int32_t index;
        State state;
    } cases[] = {
        {2, 3, 0, 0, 1, State::INACTIVE}, {3, 3, 0, 0, 1, State::NORMAL}, {3, 3, 2, 0, 1, State::AD},
        {3, 3, 2, 2, 1, State::END},      {3, 3, 1, 1, 1, State::NORMAL}, {9, 3, 0, 0, 70, State::INACTIVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(RewardButton::StateOf(c.progress, c.threshold, c.normal, c.ad, c.index), c.state);
    }
}

}  // namespace
