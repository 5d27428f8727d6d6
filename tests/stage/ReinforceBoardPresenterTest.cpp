/*
 * Drives the ten-slot track through real button clicks and checks what reaches the hero, the dice
 * table, the toasts, the sounds and the labels. The fixture builds slot and reward tiles under one
 * anchor, wires them to the presenter, prepares the model and then activates the page. A click
 * that fills a slot costs one coin, uses up the selected die and adds its face to the attack. A
 * refused click changes none of these and may show a toast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "stage/BoardScene.h"
#include "stage/ReinforceBoardPresenter.h"

namespace {

using App::RewardType;
using StageTest::BoardScene;

constexpr const char* kNotEnough = "TIP_TOAST_TEXT_REINFORCE_BOARD_NOT_ENOUGH_CREDIT_OR_DICE";
constexpr const char* kNotCollectable = "TIP_TOAST_TEXT_REINFORCE_BOARD_NOT_COLLECTABLE_TILE";

class ReinforceBoardPresenterTest : public ::testing::Test {
protected:
    BoardScene stage;
    Engine::GameObject& anchor = stage.page.CreateChild("ReinforceBoard");
    std::vector<App::DiceTileElementView*> slots = stage.MakeDiceTiles(anchor, 10);
    std::vector<App::RewardTileElementView*> rewards = stage.MakeRewardTiles(anchor, 12);
    Engine::Label& attackLabel = anchor.CreateChild("Attack").AddComponent<Engine::Label>();
    // Declared after the tiles and the label because SetUp hands those to it.
    App::ReinforceBoardPresenter& presenter = anchor.AddComponent<App::ReinforceBoardPresenter>();

    void SetUp() override {
        presenter.boardTileList = slots;
        presenter.rewardTileList = rewards;
        presenter.textMesh = &attackLabel;
        stage.reinforce->GenerateBoard(0, 0);
        stage.reinforce->rewardList = BoardScene::Rewards({{RewardType::LEVEL_UP_1, {0, 1, 2, 3, 4}}});
        // Activation comes last, so the presenter has its tiles, label and board before it starts
        // to work.
        stage.page.SetActive(true);
    }
    void Fill(int32_t count) {
        // Goes straight to the model, so prefilled slots cost no coin and add no attack.
        for (int32_t i = 0; i < count; ++i) stage.reinforce->CollectBoardByDice(i, 1);
    }
};

TEST_F(ReinforceBoardPresenterTest, SlotClicksFollowCoinsSelectionAndTrackOrder) {
    // With a die and coins, a slot other than the next one gives kNotCollectable. On the next
    // slot, a missing coin or die gives kNotEnough. A pair on the next slot, no die on a later
    // slot, and a full track without coins are refused silently.
    struct Case {
        const char* name;
        int32_t credit;
        int32_t filled;
        std::vector<int32_t> faces;
        std::vector<int32_t> selected;
        int32_t slot;
        std::vector<std::string> toasts;
        bool fills;
    } cases[] = {
        {"no coins at stage start", 0, 0, {5}, {0}, 0, {kNotEnough}, false},
        {"coins, one die, the next slot", 2, 0, {5}, {0}, 0, {}, true},
        {"coins, one die, a later slot", 2, 0, {5}, {0}, 3, {kNotCollectable}, false},
        {"coins, no die, a later slot", 1, 0, {5}, {}, 2, {}, false},
        {"coins, no die, the next slot", 1, 2, {5}, {}, 2, {kNotEnough}, false},
        {"coins and a pair on the next slot", 1, 0, {5, 5}, {0, 1}, 0, {}, false},
        {"a filled slot", 1, 3, {5}, {0}, 1, {kNotCollectable}, false},
        {"all filled with coins and a die", 1, 10, {5}, {0}, 9, {kNotCollectable}, false},
        {"all filled without coins", 0, 10, {5}, {0}, 9, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty track and cleared counters, as the same stage serves the
        // whole table.
        stage.reinforce->GenerateBoard(0, 0);
        Fill(c.filled);
        stage.toasts.clear();
        stage.vibration->count = 0;
        stage.sound->Clear();
        stage.hero->SetCredit(c.credit);
        stage.hero->SetAttack(0);
        stage.Select(c.faces, c.selected);
        slots[c.slot]->button->Click();

        EXPECT_EQ(stage.toasts, c.toasts);
        // One vibration goes with each toast, so a silent refusal must not vibrate either.
        EXPECT_EQ(stage.vibration->count, static_cast<int>(c.toasts.size()));
        // A slot may be filled before the click: "a filled slot" clicks slot 1 with three filled,
        // so it stays collected although the click is refused.
        EXPECT_EQ(stage.reinforce->reinforceSequnce[c.slot].isCollected, c.fills || c.slot < c.filled);
        EXPECT_EQ(stage.hero->Credit(), c.fills ? c.credit - 1 : c.credit);
        EXPECT_EQ(stage.hero->Attack(), c.fills ? 5 : 0);
        EXPECT_EQ(stage.sound->Count("SFX_GET_REWARD_ATTACK"), c.fills ? 1 : 0);
        EXPECT_EQ(stage.sound->Count("SFX_CONSUME_DICE"), c.fills ? 1 : 0);
        if (c.fills) {
            EXPECT_EQ(stage.reinforce->reinforceSequnce[c.slot].value, 5);
            EXPECT_TRUE(stage.table->diceList[0].isConsumed);
        }
    }
}

// The faces 1 to 5 go into slots 0 to 4. The attack becomes 1+2+3+4+5 = 15, the five coins are
// spent, and the level rises from 1 to 2 only at slot 4, where the reward's last connected slot is
// filled.
TEST_F(ReinforceBoardPresenterTest, FillingTheFifthSlotPaysTheRewardAlongTheFirstFive) {
    stage.hero->SetCredit(5);
    for (int32_t slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        stage.Select({slot + 1}, {0});
        slots[slot]->button->Click();
        EXPECT_EQ(stage.hero->Level(), slot == 4 ? 2 : 1);
    }
    EXPECT_EQ(stage.hero->Attack(), 15);
    EXPECT_EQ(stage.hero->Credit(), 0);
    // The labels are read after a loop step, whereas the hero's values above are checked right
    // after the clicks.
    stage.loop.Step();
    EXPECT_EQ(attackLabel.text(), "+15");
    EXPECT_EQ(slots[4]->textMesh->text(), "5") << "a filled slot shows the face placed on it";
    EXPECT_FALSE(slots[5]->textMesh->gameObject().activeSelf()) << "an empty slot shows its coin";
    EXPECT_TRUE(slots[5]->icon->gameObject().activeSelf());
    EXPECT_TRUE(rewards[0]->collectView->activeSelf());
}

}  // namespace
