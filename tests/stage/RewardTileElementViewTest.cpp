/*
 * Checks how one reward tile picks its icon, hides when it has no reward, switches to its
 * collected look and reports clicks. SetUp fills the shared icon table before the page becomes
 * active, and the tests then call the view directly. UpdateView has two overloads: a reward type
 * chooses the picture, and a bool chooses between the normal and the collected look.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "shell/common/IconDatabase.h"
#include "stage/BoardScene.h"

namespace {

using App::RewardType;
using StageTest::BoardScene;

class RewardTileElementViewTest : public ::testing::Test {
protected:
    BoardScene stage;
    App::RewardTileElementView& view = BoardScene::MakeRewardTile(stage.page, "Reward");

    void SetUp() override {
        auto& table = App::IconDatabase::Instance()->rewardIconTable;
        table.push_back({RewardType::COIN_1, {"ICON_COIN", {40, 30}}});
        // A second row for the same reward, which shows that the first match wins. Its different
        // name and size would reveal a lookup that took the later row.
        table.push_back({RewardType::COIN_1, {"ICON_COIN_LATER", {10, 10}}});
        table.push_back({RewardType::HEART_1, {"ICON_HEART", {0, 0}}});
        stage.page.SetActive(true);
    }
};

TEST_F(RewardTileElementViewTest, TheTileShowsTheFirstIconOfItsReward) {
    struct Case {
        RewardType type;
        const char* sprite;
    } cases[] = {
        {RewardType::COIN_1, "ICON_COIN"},
        {RewardType::HEART_1, "ICON_HEART"},
        {RewardType::ATTACK_9, ""},
    };
    // ATTACK_9 has no row in the table, yet its tile stays active and fully opaque like the
    // others.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        view.UpdateView(c.type);
        EXPECT_EQ(view.icon->sprite, c.sprite);
        EXPECT_TRUE(view.icon->gameObject().activeSelf());
        EXPECT_FALSE(view.textMesh->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(view.canvasGroup->alpha, 1.0f);
    }
    view.UpdateView(RewardType::COIN_1);
    EXPECT_FLOAT_EQ(view.icon->gameObject().rect.sizeDelta.x, 40.0f) << "drawn at the sprite's own size";
    EXPECT_FLOAT_EQ(view.icon->gameObject().rect.sizeDelta.y, 30.0f);
}

TEST_F(RewardTileElementViewTest, AnEmptyRewardTileIsInvisibleAndOtherwiseUnchanged) {
    view.UpdateView(RewardType::COIN_1);
    // NONE only sets the alpha to 0. The coin sprite stays in place, and the next real reward must
    // bring the alpha back to 1.
    view.UpdateView(RewardType::NONE);
    EXPECT_FLOAT_EQ(view.canvasGroup->alpha, 0.0f);
    EXPECT_EQ(view.icon->sprite, "ICON_COIN");
    view.UpdateView(RewardType::HEART_1);
    EXPECT_FLOAT_EQ(view.canvasGroup->alpha, 1.0f);
}

TEST_F(RewardTileElementViewTest, TheCollectMotionPlaysOnceWhenTheRewardIsPaid) {
    view.UpdateView(false);
    EXPECT_TRUE(view.normalView->activeSelf());
    EXPECT_FALSE(view.collectView->activeSelf());
    view.UpdateView(true);
    // Repeats the collected state on purpose: the trigger count must stay at 1, so the motion
    // depends on the change and not on the call.
    view.UpdateView(true);
    EXPECT_FALSE(view.normalView->activeSelf());
    EXPECT_TRUE(view.collectView->activeSelf());
    EXPECT_EQ(view.animator->TriggerCount("Damping"), 1);
}

TEST_F(RewardTileElementViewTest, ClicksDeliverTheGivenIndex) {
    std::vector<int32_t> clicks;
    // The index is bound at subscription and is what the click delivers; the view does not work it
    // out itself.
    view.OnClickAsObservable(3).Subscribe([&](int32_t i) { clicks.push_back(i); });
    view.button->Click();
    EXPECT_EQ(clicks, (std::vector<int32_t>{3}));
    view.button = nullptr;
    // A view without a button fails as soon as the observable is requested, before anyone
    // subscribes.
    EXPECT_THROW(view.OnClickAsObservable(3), std::logic_error);
}

}  // namespace
