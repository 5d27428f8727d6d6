/*
 * Plays each kind of world skill board on a staged page and checks which dice its tiles take, when
 * its rewards are paid and what each payment holds. Most tests place a template through the scene,
 * lay and click dice with the fixture's helper, then read the payments the recording stage wrote
 * down. Others build a model by hand and call ConsumeBoard, then CollectReward, in that order,
 * because a reward is due only once its connected tiles are used. Each test gets a new fixture, so
 * payments, toasts, credit and queued random values start afresh.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "worldboards/WorldBoardMagmaAltarPresenter.h"
#include "worldboards/WorldBoardPyramidPresenter.h"
#include "worldboards/WorldBoardScene.h"
#include "worldboards/model/WorldBoardDesertTridentModel.h"
#include "worldboards/model/WorldBoardDwarfFactoryModel.h"
#include "worldboards/model/WorldBoardIglooModel.h"
#include "worldboards/model/WorldBoardMagmaAltarModel.h"
#include "worldboards/model/WorldBoardMysteryPondModel.h"
#include "worldboards/model/WorldBoardPenguinFriendsModel.h"
#include "worldboards/model/WorldBoardPyramidModel.h"
#include "worldboards/model/WorldBoardScalesOfJusticeModel.h"
#include "worldboards/model/WorldBoardSmeltDiceModel.h"
#include "worldboards/model/WorldBoardSynthesizeDiceModel.h"

namespace {

using App::RewardType;
using WorldBoardTest::WorldBoardScene;

// Only the value is set; every other field keeps the DiceTileInfo default, so a test that needs
// pairs or jokers has to set them itself.
std::vector<App::DiceTileInfo> Faces(const std::vector<int32_t>& values) {
    std::vector<App::DiceTileInfo> tiles;
    for (int32_t v : values) {
        App::DiceTileInfo tile;
        tile.value = v;
        tiles.push_back(tile);
    }
    return tiles;
}

App::RewardTileInfo Reward(RewardType type, std::vector<int32_t> connected) {
    App::RewardTileInfo reward;
    reward.type = type;
    reward.connectedBoardList = std::move(connected);
    return reward;
}

class WorldBoardKindRulesTest : public ::testing::Test {
protected:
    WorldBoardScene stage;
    // The scene's constructor leaves the page inactive, and a board under an inactive page could
    // not become active in the hierarchy when Place wakes it.
    void SetUp() override { stage.page.SetActive(true); }

    // Lays the faces and selects the slots, then clicks the tile; true when the dice were taken.
    bool Put(const std::vector<int32_t>& faces, const std::vector<int32_t>& selected, int32_t tile) {
        // The dice are laid anew for each call, so the slots in selected count from 0 within these
        // faces, not from an earlier throw.
        stage.Lay(faces);
        for (int32_t slot : selected) stage.table->SelectElement(slot);
        stage.ClickTile(tile);
        // The first selected slot stands for the whole selection, so selected must not be empty. A
        // refused click leaves that die unconsumed and gives false.
        return stage.table->diceList[static_cast<size_t>(selected.front())].isConsumed;
    }
};

// --- Common collection ---

TEST_F(WorldBoardKindRulesTest, ARewardIsPaidOnceWhenItsLastTileIsUsedAndSharedRewardsInOnePayment) {
    auto& pond = stage.Place<App::WorldBoardMysteryPondModel>("worldboards/MYSTERY_POND");
    pond.tileMatrix = Faces({-1, -1, -1, -1, -1, -1});
    // Tiles 2 and 5 share one reward, while tile 3 alone completes two, so the same board covers a
    // reward that waits for a second tile and two that fall due together.
    pond.rewardList = {Reward(RewardType::DICE_GET_RANDOM, {2, 5}), Reward(RewardType::DICE_GET_RANDOM, {3}),
                       Reward(RewardType::DICE_GET_RANDOM, {3})};
    pond.ResetBoard();
    pond.rewardList[2].type = RewardType::COIN_1;  // told apart by type below; the reset made both the same

    pond.ConsumeBoard(2);
    pond.CollectReward(2);
    ASSERT_EQ(stage.recorder.payments.size(), 1u) << "every placement pays, an empty list included";
    EXPECT_TRUE(stage.recorder.payments[0].types.empty());
    // Tile 2 was used before, so tile 5 completes the reward on {2, 5}; the two on tile 3 stay out
    // of this payment.
    pond.ConsumeBoard(5);
    pond.CollectReward(5);
    EXPECT_EQ(stage.recorder.payments[1].types, std::vector<RewardType>{RewardType::DICE_GET_RANDOM});
    pond.ConsumeBoard(3);
    pond.CollectReward(3);
    EXPECT_EQ(stage.recorder.payments[2].types,
              (std::vector<RewardType>{RewardType::DICE_GET_RANDOM, RewardType::COIN_1}));
    pond.ConsumeBoard(0);
    // Collecting at tile 5 a second time finds all tiles of its reward used, so only the mark of
    // having been paid keeps the list empty.
    pond.CollectReward(5);
    EXPECT_TRUE(stage.recorder.payments[3].types.empty()) << "a paid reward is not paid again";
    EXPECT_TRUE(pond.GetCollectedReward(3).empty());
}

// --- Penguin friends ---

TEST_F(WorldBoardKindRulesTest, PenguinsTakeTurnsAndStartOverWithNewGiftsAfterTheLast) {
    // The scripted random source goes in through the prepare hook, which runs before the board
    // wakes and is reset, so the first gifts are already drawn from it.
    auto& penguins = stage.Place<App::WorldBoardPenguinFriendsModel>(
        "worldboards/PENGUIN_FRIENDS", [&](App::WorldBoardPenguinFriendsModel& m) { m.randomGenerater = stage.random; });
    const auto animator = [&](int j) {
        return stage.board->Find("Penguin" + std::to_string(j))->GetComponent<Engine::Animator>();
    };
    EXPECT_EQ(penguins.activateRewardList, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(animator(0)->GetBool("IsActive"));
    EXPECT_FALSE(animator(1)->GetBool("IsActive"));

    // Five values for five tiles. They must be queued before the fifth placement, because filling
    // the row deals the next one at once.
    stage.random->Push({2, 2, 2, 2, 2});  // the next row's faces
    for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(Put({1}, {0}, i));
    EXPECT_TRUE(stage.recorder.payments.empty()) << "nothing is paid before the row is full";
    ASSERT_TRUE(Put({1}, {0}, 4));
    ASSERT_EQ(stage.recorder.payments.size(), 1u);
    EXPECT_EQ(stage.recorder.payments[0].types, std::vector<RewardType>{RewardType::HEART_1});
    for (const auto& tile : penguins.tileMatrix) {
        EXPECT_FALSE(tile.isConsumed);
        EXPECT_EQ(tile.value, 2) << "a new row is dealt";
    }
    // The flags add up as the turns pass: index 0 stays true although its penguin has been paid.
    // The animators show whose turn it is.
    EXPECT_EQ(penguins.activateRewardList, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(animator(0)->GetBool("IsActive")) << "a paid penguin rests";
    EXPECT_TRUE(animator(1)->GetBool("IsActive"));

    // Ten values cover two deals of five: one when the row of 2s fills, and one when the row of 1s
    // after it fills.
    stage.random->Push({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    for (int32_t i = 0; i < 5; ++i) ASSERT_TRUE(Put({2}, {0}, i));
    // Queued between the two rows, since the redraw comes with the third penguin's payment, when
    // the last row fills. One index is needed for each of the three gifts.
    stage.random->PushIndexes({1, 1, 1});  // the new gifts: the second weight above 0
    for (int32_t i = 0; i < 5; ++i) ASSERT_TRUE(Put({1}, {0}, i));
    EXPECT_EQ(stage.recorder.Paid().size(), 3u) << "all three penguins paid";
    EXPECT_EQ(penguins.activateRewardList, (std::vector<bool>{true, false, false})) << "the first is back";
    // The scene's default weights are 0, 10 and 5. Without the 0, index 1 falls on the entry
    // weighing 5, so all three gifts become the same type, and their cleared marks let them be
    // paid again.
    for (const auto& reward : penguins.rewardList) {
        EXPECT_EQ(reward.type, RewardType::CHANCE_1);
        EXPECT_FALSE(reward.isCollected);
    }
}

TEST_F(WorldBoardKindRulesTest, PenguinsWithoutAWeightAboveZeroPayNothingAndSayWhy) {
    // The remote values differ by case: weights of 0 and below, an empty array, a missing key, and
    // an object where an array is expected. All must end in rewards of type NONE.
    const struct {
        const char* name;
        nlohmann::json remote;
    } cases[] = {
        {"every weight at 0", {{"PENGUIN_FRIENDS_REWARD_PROB_LIST", R"([{"type": 21, "prob": 0}, {"type": 51, "prob": -3}])"}}},
        {"an empty list", {{"PENGUIN_FRIENDS_REWARD_PROB_LIST", "[]"}}},
        {"no list", nlohmann::json::object()},
        {"not a list", {{"PENGUIN_FRIENDS_REWARD_PROB_LIST", "{\"type\": 21}"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing starts before the scene is built, so warnings logged while the remote values
        // are read or the gifts are drawn are both caught.
        Engine::LogCapture capture;
        WorldBoardScene local(c.remote);
        local.page.SetActive(true);
        auto& penguins = local.Place<App::WorldBoardPenguinFriendsModel>("worldboards/PENGUIN_FRIENDS");
        for (const auto& reward : penguins.rewardList) EXPECT_EQ(reward.type, RewardType::NONE);
        for (int32_t i = 0; i < 5; ++i) {
            // The dice are chosen from the tile as it stands, so the test needs to know neither
            // the template's faces nor the random ones.
            local.SelectFitting(penguins, i);
            local.ClickTile(i);
        }
        ASSERT_EQ(local.recorder.payments.size(), 1u) << "the full row still pays, with nothing in it";
        EXPECT_TRUE(local.recorder.payments[0].types.empty());
        // Either message is enough: the cases do not have to fail at the same step, only to leave
        // a warning.
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::WARNING, "PENGUIN_FRIENDS_REWARD_PROB_LIST") ||
                    capture.Contains(Engine::LogLevel::WARNING, "no penguin gifts"));
    }
}

TEST_F(WorldBoardKindRulesTest, ABoardWithoutPenguinsKeepsItsGiftsAcrossRows) {
    // Built by hand with no activateRewardList, so there is no last penguin whose turn could start
    // a new round of gifts.
    App::WorldBoardPenguinFriendsModel penguins;
    penguins.stage = &stage.recorder;
    penguins.randomGenerater = stage.random;
    penguins.tileMatrix = Faces({1, 1});
    penguins.rewardList = {Reward(RewardType::COIN_1, {0, 1})};
    penguins.rewardProbList = {{RewardType::HEART_1, 1}, {RewardType::COIN_2, 1}};
    penguins.ResetBoard();
    // One reward means one weighted draw at the reset. The count must still be 1 after two further
    // activation resets.
    EXPECT_EQ(stage.random->weightCalls.size(), 1u);
    penguins.ResetRewardActivation();
    penguins.ResetRewardActivation();
    EXPECT_EQ(stage.random->weightCalls.size(), 1u) << "no redraw at every reset";
}

// --- Pyramid ---

TEST_F(WorldBoardKindRulesTest, PyramidTiersOpenInTurnDimTheClosedOnesAndPayRolls) {
    auto& pyramid = stage.Place<App::WorldBoardPyramidModel>("worldboards/PYRAMID");
    auto* presenter = stage.board->GetComponent<App::WorldBoardPyramidPresenter>();
    // Each entry is the index just past its tier: tiles 0 to 3, then 4 to 6, then 7 and 8, then 9
    // alone.
    ASSERT_EQ(pyramid.levelList, (std::vector<int32_t>{4, 7, 9, 10}));
    EXPECT_EQ(pyramid.limitIndex(), 4);
    // Tiles below limitIndex are drawn in full and those from it on are dimmed; with a limit of 4,
    // tile 3 is the last bright one and tile 4 the first dim one.
    EXPECT_FLOAT_EQ(presenter->opacityList[3]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(presenter->opacityList[4]->alpha, 0.6f);

    // The same die on the same tile is taken further down, once the tier has opened, so the face
    // is not what refuses it here.
    EXPECT_FALSE(Put({3}, {0}, 4)) << "tile 4 is closed until the first tier is done";
    // The faces are read from the model, so the template may change them. The fourth placement
    // completes the tier and moves the limit from 4 to 7.
    for (int32_t i = 0; i < 4; ++i) ASSERT_TRUE(Put({pyramid.tileMatrix[i].value}, {0}, i));
    EXPECT_EQ(pyramid.level, 1);
    EXPECT_EQ(pyramid.limitIndex(), 7);
    EXPECT_FLOAT_EQ(presenter->opacityList[4]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(presenter->opacityList[7]->alpha, 0.6f);
    EXPECT_TRUE(Put({3}, {0}, 4));
    EXPECT_EQ(stage.recorder.Paid(), std::vector<RewardType>{RewardType::CHANCE_1})
        << "a roll whatever the template names";

    App::WorldBoardPyramidModel empty;
    EXPECT_EQ(empty.limitIndex(), 0) << "no tiers: nothing opens, and no read before the list";
    // Level 9 lies far past a list of two, so the lookup stays on the last entry, 5, and does not
    // read beyond the end.
    empty.level = 9;
    empty.levelList = {2, 5};
    EXPECT_EQ(empty.limitIndex(), 5) << "past the last tier its entry holds";
}

// --- Igloo ---

TEST_F(WorldBoardKindRulesTest, TheIglooTakesTheFaceAndFormOfItsFirstPlacement) {
    auto& igloo = stage.Place<App::WorldBoardIglooModel>("worldboards/IGLOO");
    EXPECT_TRUE(igloo.IsEmptyValue());
    // A pair on the still undecided board fixes both the face, 4, and the form, a pair.
    ASSERT_TRUE(Put({4, 4}, {0, 1}, 0));
    EXPECT_FALSE(igloo.IsEmptyValue());
    // All six tiles change, not just the one that was clicked, and they stop being jokers, so
    // later dice are tested against a plain pair of 4s.
    for (int32_t i = 0; i < 6; ++i) {
        const auto tile = *igloo.GetDiceTileInfo(i);
        EXPECT_EQ(tile.value, 4);
        EXPECT_FALSE(tile.isJocker);
        EXPECT_TRUE(igloo.GetDiceDoubleInfo(i));
    }
    // Both refusals aim at tile 1 and must leave it open, because the next placement uses it.
    EXPECT_FALSE(Put({4}, {0}, 1)) << "a single 4 no longer fits";
    EXPECT_FALSE(Put({5, 5}, {0, 1}, 1)) << "nor a pair of 5s";
    EXPECT_TRUE(Put({4, 4}, {0, 1}, 1));
    EXPECT_TRUE(Put({4, 4}, {0, 1}, 2));
    ASSERT_EQ(stage.recorder.Paid(), std::vector<RewardType>{RewardType::DICE_GET_JOCKER});
    EXPECT_TRUE(stage.recorder.payments.back().extras) << "the igloo pays with the rewards' extra data";
}

// --- Smelt dice and dwarf factory ---

TEST_F(WorldBoardKindRulesTest, SmeltingPaysTheFaceOfTheLastDiePlacedOnTheReward) {
    stage.Place<App::WorldBoardSmeltDiceModel>("worldboards/SMELT_DICE");
    ASSERT_TRUE(Put({3}, {0}, 0));
    ASSERT_TRUE(Put({5}, {0}, 1));
    ASSERT_EQ(stage.recorder.payments.back().types, std::vector<RewardType>{RewardType::DICE_GET_INC});
    // The reference points into the recorder's vector, which may move its elements when it grows,
    // so no further placement may happen while extras is in use.
    const auto& extras = *stage.recorder.payments.back().extras;
    ASSERT_EQ(extras.size(), 1u);
    // The dice were 3, then 5; only the 5 that completed the reward is handed on. any_cast needs
    // the exact stored type, here int32_t, or it throws.
    EXPECT_EQ(std::any_cast<int32_t>(extras[0]), 5);
}

TEST_F(WorldBoardKindRulesTest, TheDwarvesChargeACoinPerDieAndRefuseWithoutOne) {
    auto& factory = stage.Place<App::WorldBoardDwarfFactoryModel>("worldboards/DWARF_FACTORY");
    // Two coins pay for exactly two placements, so the third one meets an empty purse.
    stage.hero->SetCredit(2);
    ASSERT_TRUE(Put({6}, {0}, 0));
    ASSERT_TRUE(Put({2}, {0}, 1));
    EXPECT_EQ(stage.hero->Credit(), 0);
    ASSERT_EQ(stage.recorder.payments.back().types, std::vector<RewardType>{RewardType::DICE_GET_FULL});
    EXPECT_EQ(std::any_cast<int32_t>((*stage.recorder.payments.back().extras)[0]), 2);
    // Noted just before the refused click, so that only the buzz of that click is counted.
    const int vibrations = stage.vibration->count;
    // Refusal for lack of a coin leaves die, tile and credit untouched and answers with one toast
    // and one vibration.
    EXPECT_FALSE(Put({4}, {0}, 2));
    EXPECT_FALSE(factory.tileMatrix[2].isConsumed);
    EXPECT_EQ(stage.toasts, std::vector<std::string>{"TIP_TOAST_TEXT_REINFORCE_BOARD_NOT_ENOUGH_CREDIT"});
    EXPECT_EQ(stage.vibration->count, vibrations + 1);
    EXPECT_EQ(stage.hero->Credit(), 0);
    // Put always selects a slot, so this click is made by hand with the die laid but not selected.
    stage.Lay({4});
    stage.ClickTile(2);
    EXPECT_EQ(stage.toasts.size(), 1u) << "a click with nothing selected is ignored, coin or not";
}

// --- Magma altar ---

TEST_F(WorldBoardKindRulesTest, TheAltarFeedsTheVillainAndPaysNothing) {
    auto& altar = stage.Place<App::WorldBoardMagmaAltarModel>("worldboards/MAGMA_ALTAR");
    auto* presenter = stage.board->GetComponent<App::WorldBoardMagmaAltarPresenter>();
    App::WorldBoardStageLink real;
    // The recording stage only adds up the buff in a field of its own. The real link is put in
    // after Place, which sets the recorder, so that the buff reaches the hero.
    altar.stage = &real;
    stage.hero->SetVillainBuff(0);
    stage.loop.Step();
    EXPECT_EQ(presenter->text->text(), "+ 0");
    ASSERT_TRUE(Put({6}, {0}, 0));
    ASSERT_TRUE(Put({2, 2}, {0, 1}, 1));
    stage.loop.Step(2);
    // The 6 adds 6 and the pair of 2s adds 2, not 4, which gives 8.
    EXPECT_EQ(stage.hero->VillainBuff(), 8) << "a pair counts one face";
    EXPECT_EQ(presenter->text->text(), "+ 8");
    for (const auto& reward : altar.rewardList) {
        EXPECT_EQ(reward.type, RewardType::DICE_GET_RANDOM);
        EXPECT_FALSE(reward.isCollected);
    }
    EXPECT_TRUE(stage.recorder.payments.empty());
}

// --- Scales, synthesis, trident ---

TEST_F(WorldBoardKindRulesTest, TheScalesPayOnlyWhenBothSidesWeighTheSame) {
    // The first two tiles are weighed against the last two: 5 against 5 pays, 5 against 4 does
    // not. In the three-tile case 2 + 2 would match the lone 4, yet a scale short of a tile never
    // pays.
    const struct {
        const char* name;
        std::vector<int32_t> values;
        bool pays;
    } cases[] = {
        {"1 + 4 = 2 + 3", {1, 4, 2, 3}, true},
        {"1 + 4 > 2 + 2", {1, 4, 2, 2}, false},
        {"fewer than four tiles", {2, 2, 4}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::WorldBoardScalesOfJusticeModel scales;
        scales.stage = &stage.recorder;
        scales.tileMatrix = Faces(c.values);
        scales.rewardList = {Reward(RewardType::COIN_1, {0, 1}), Reward(RewardType::COIN_1, {2})};
        scales.ResetBoard();
        // The recorder is shared by all cases of the loop, so payments of the case before have to
        // go.
        stage.recorder.payments.clear();
        // Every tile is used in each case, so all rewards are complete and only the balance
        // decides whether they are paid.
        for (int32_t i = 0; i < static_cast<int32_t>(c.values.size()); ++i) {
            scales.ConsumeBoard(i);
            scales.CollectReward(i);
        }
        EXPECT_EQ(stage.recorder.Paid().size(), c.pays ? 2u : 0u);
        EXPECT_EQ(scales.rewardList[0].isCollected, c.pays) << "an unbalanced reward is not marked either";
        EXPECT_EQ(scales.tileMatrix[0].value, c.values[0]) << "the weights are the template's";
    }
}

TEST_F(WorldBoardKindRulesTest, SynthesisFacesStayOnADieAndTheRewardsGrowByIndex) {
    App::WorldBoardSynthesizeDiceModel synthesis;
    // The zeros are placeholders that the reset overwrites. Sixteen tiles are more than six pairs
    // of faces, so the wrap back to 1 is covered too.
    synthesis.tileMatrix = Faces(std::vector<int32_t>(16, 0));
    for (int j = 0; j < 6; ++j) synthesis.rewardList.push_back(Reward(RewardType::NONE, {j}));
    synthesis.ResetBoard();
    // Two tiles share a face and the faces repeat after 6: tile 11 has 11 / 2 = 5, so face 6,
    // while tile 12 has 12 / 2 = 6, which wraps to face 1.
    const std::vector<int32_t> faces = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 1, 2, 2};
    for (size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(synthesis.tileMatrix[i].value, faces[i]) << "tile " << i;
        EXPECT_TRUE(synthesis.tileMatrix[i].isDouble);
    }
    // The rewards climb by 2 for every two indexes: 0 and 1 give a 2, 2 and 3 give a 4, 4 and 5
    // give a 6.
    const std::vector<RewardType> rewards = {RewardType::DICE_GET_2, RewardType::DICE_GET_2, RewardType::DICE_GET_4,
                                             RewardType::DICE_GET_4, RewardType::DICE_GET_6, RewardType::DICE_GET_6};
    for (size_t j = 0; j < rewards.size(); ++j) EXPECT_EQ(synthesis.rewardList[j].type, rewards[j]);
}

TEST_F(WorldBoardKindRulesTest, TheTridentTakesOnlyPairsOfItsFaces) {
    auto& trident = stage.Place<App::WorldBoardDesertTridentModel>("worldboards/DESERT_TRIDENT");
    // Read from the template, so the test holds whatever face the tile asks for.
    const int32_t face = trident.tileMatrix[0].value;
    EXPECT_FALSE(Put({face}, {0}, 0));
    EXPECT_FALSE(Put({face + 1, face + 1}, {0, 1}, 0));
    // Both earlier tries were refused on this same tile, so it is still free, and this one
    // placement is enough to complete a reward.
    EXPECT_TRUE(Put({face, face}, {0, 1}, 0));
    EXPECT_EQ(stage.recorder.Paid(), std::vector<RewardType>{RewardType::RANDOM_DICE_TILE});
}

}  // namespace
