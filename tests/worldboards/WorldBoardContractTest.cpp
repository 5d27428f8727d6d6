/*
 * Holds the bundled world boards to one shared contract, with the differences between them kept as
 * data in KINDS. The fixture opens the page, places the board named by the current row and steps
 * one frame; the tests then act through clicks or through the model, and compare the model, the
 * tile and reward views and the recorded payments. Since the fixture is built anew for each test
 * and row, boards don't affect one another. A few checks make an exception for the penguins, whose
 * rewards are dealt again after a payment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/RandomGenerateService.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "stage/DiceTileElementView.h"
#include "stage/RewardTileElementView.h"
#include "worldboards/model/WorldBoardPenguinFriendsModel.h"
#include "worldboards/WorldBoardScene.h"

namespace {

using App::RewardType;
using WorldBoardTest::WorldBoardScene;

// Each bundled board: its starting state after the reset, and what filling its tiles in tile order pays.
struct KindCase {
    // Names the board to place and also supplies the test's name, so it must begin with
    // "worldboards/" and be unique after that.
    const char* key;
    std::vector<int32_t> values;  // the faces asked for at the start (-1: none, any die)
    bool joker;
    // Whether the tiles ask for a double; the expected label then shows the face twice.
    bool pair;
    std::vector<RewardType> rewards;
    // Kept apart from the rewards on show because the two can differ: PENGUIN_FRIENDS shows three
    // gifts and pays one, and MAGMA_ALTAR shows two rewards and pays none.
    std::vector<RewardType> paidWhenFilled;
    int32_t credit = 0;  // stage coins given before playing
};

// GoogleTest finds this overload by argument lookup and prints the key in failure messages instead
// of the raw bytes of the row.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.key; }

const KindCase KINDS[] = {
    // The penguins' gifts come from the weights above 0 ([HEART_1 10, CHANCE_1 5]); the fixed generator
    // deals faces of 1 and draws the first gift.
    {"worldboards/PENGUIN_FRIENDS", {1, 1, 1, 1, 1}, false, false,
     {RewardType::HEART_1, RewardType::HEART_1, RewardType::HEART_1}, {RewardType::HEART_1}},
    {"worldboards/PYRAMID", {1, 2, 3, 4, 3, 4, 5, 5, 6, 6}, false, false,
     {RewardType::CHANCE_1, RewardType::CHANCE_1, RewardType::CHANCE_1, RewardType::CHANCE_1},
     {RewardType::CHANCE_1, RewardType::CHANCE_1, RewardType::CHANCE_1, RewardType::CHANCE_1}},
    {"worldboards/IGLOO", {-1, -1, -1, -1, -1, -1}, true, false,
     {RewardType::DICE_GET_JOCKER, RewardType::DICE_GET_JOCKER},
     {RewardType::DICE_GET_JOCKER, RewardType::DICE_GET_JOCKER}},
    {"worldboards/SMELT_DICE", {-1, -1, -1, -1}, true, false, {RewardType::DICE_GET_INC, RewardType::DICE_GET_INC},
     {RewardType::DICE_GET_INC, RewardType::DICE_GET_INC}},
    {"worldboards/DWARF_FACTORY", {-1, -1, -1, -1}, true, false,
     {RewardType::DICE_GET_FULL, RewardType::DICE_GET_FULL}, {RewardType::DICE_GET_FULL, RewardType::DICE_GET_FULL}, 4},
    {"worldboards/MAGMA_ALTAR", {-1, -1, -1, -1}, true, false,
     {RewardType::DICE_GET_RANDOM, RewardType::DICE_GET_RANDOM}, {}},
    {"worldboards/SCALES_OF_JUSTICE", {1, 4, 2, 3}, true, false,
     {RewardType::DICE_GET_JOCKER, RewardType::DICE_GET_JOCKER},
     {RewardType::DICE_GET_JOCKER, RewardType::DICE_GET_JOCKER}},
    {"worldboards/JUSTICE_BALANCE", {3, 3, 2, 4}, true, false,
     {RewardType::DICE_GET_JOCKER, RewardType::DICE_GET_JOCKER},
     {RewardType::DICE_GET_JOCKER, RewardType::DICE_GET_JOCKER}},
    {"worldboards/SYNTHESIZE_DICE", {1, 1, 2, 2, 3, 3}, false, true,
     {RewardType::DICE_GET_2, RewardType::DICE_GET_2, RewardType::DICE_GET_4},
     {RewardType::DICE_GET_2, RewardType::DICE_GET_2, RewardType::DICE_GET_4}},
    {"worldboards/DESERT_TRIDENT", {3, 5, 4, 6}, false, true,
     {RewardType::RANDOM_DICE_TILE, RewardType::RANDOM_DICE_TILE, RewardType::RANDOM_DICE_TILE,
      RewardType::RANDOM_DICE_TILE},
     {RewardType::RANDOM_DICE_TILE, RewardType::RANDOM_DICE_TILE, RewardType::RANDOM_DICE_TILE,
      RewardType::RANDOM_DICE_TILE}},
    {"worldboards/MYSTERY_POND", {-1, -1, -1, -1}, true, false,
     {RewardType::DICE_GET_RANDOM, RewardType::DICE_GET_RANDOM, RewardType::DICE_GET_RANDOM,
      RewardType::DICE_GET_RANDOM},
     {RewardType::DICE_GET_RANDOM, RewardType::DICE_GET_RANDOM, RewardType::DICE_GET_RANDOM,
      RewardType::DICE_GET_RANDOM}},
};

class WorldBoardContractTest : public ::testing::TestWithParam<KindCase> {
protected:
    WorldBoardScene stage;
    App::WorldBoardModel* model = nullptr;

    void SetUp() override {
        stage.page.SetActive(true);
        // The callback receives the board being placed. The cast gives null for other kinds, so
        // only the penguins' board has its generator replaced, which makes the gifts it deals
        // predictable.
        model = &stage.Place<App::WorldBoardModel>(GetParam().key, [this](App::WorldBoardModel& board) {
            if (auto* penguins = dynamic_cast<App::WorldBoardPenguinFriendsModel*>(&board))
                penguins->randomGenerater = stage.random;
        });
        stage.hero->SetCredit(GetParam().credit);
        stage.loop.Step();
    }

    App::DiceTileElementView& TileView(int32_t i) {
        // The lookup is by child name, Tile0, Tile1 and so on, and is dereferenced unchecked, so a
        // board's object needs a tile view for each index the tests use.
        return *stage.board->Find("Tile" + std::to_string(i))->GetComponent<App::DiceTileElementView>();
    }
    App::RewardTileElementView& RewardView(int32_t j) {
        return *stage.board->Find("Reward" + std::to_string(j))->GetComponent<App::RewardTileElementView>();
    }
    int32_t Tiles() const { return static_cast<int32_t>(model->tileMatrix.size()); }
};

TEST_P(WorldBoardContractTest, TheResetGivesTheKindsStartingStateAndTheViewsShowIt) {
    const auto& c = GetParam();
    ASSERT_TRUE(model->Subject) << "the reset makes the board's own change subject";
    // Stops the test on a size mismatch, since the loop below indexes the expected values by the
    // model's tile count.
    ASSERT_EQ(model->tileMatrix.size(), c.values.size());
    for (int32_t i = 0; i < Tiles(); ++i) {
        SCOPED_TRACE(i);
        const auto tile = *model->GetDiceTileInfo(i);
        EXPECT_EQ(tile.value, c.values[i]);
        EXPECT_EQ(tile.isJocker, c.joker);
        EXPECT_EQ(model->GetDiceDoubleInfo(i), c.pair);
        EXPECT_FALSE(tile.isConsumed);
        EXPECT_FALSE(tile.isCollected);
        EXPECT_FALSE(TileView(i).consumeView->activeSelf());
        if (tile.type == App::DiceTileType::DICE) {
            const std::string face = std::to_string(tile.value);
            // With a value of 3 the label reads "3", or "3<sprite=6>3" on a double board; a value
            // of -1 gives an empty label. Tiles of another type are left out of this check.
            const std::string shown = tile.value < 0 ? "" : c.pair ? face + "<sprite=6>" + face : face;
            EXPECT_EQ(TileView(i).textMesh->text(), shown);
        }
    }
    ASSERT_EQ(model->rewardList.size(), c.rewards.size());
    for (size_t j = 0; j < c.rewards.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(model->rewardList[j].type, c.rewards[j]);
        EXPECT_FALSE(model->rewardList[j].isCollected);
        EXPECT_FALSE(RewardView(static_cast<int32_t>(j)).collectView->activeSelf());
    }
    // The first index on either side of the valid range gives an empty result rather than a tile.
    EXPECT_FALSE(model->GetDiceTileInfo(-1));
    EXPECT_FALSE(model->GetDiceTileInfo(Tiles()));
    EXPECT_FALSE(model->GetDiceDoubleInfo(Tiles()));
}

TEST_P(WorldBoardContractTest, AClickWithoutASelectionOrOnAUsedTileIsIgnored) {
    // Lay leaves the dice free but unselected, so the click reaches the tile with nothing to put
    // on it.
    stage.Lay({3, 3});
    stage.ClickTile(0);
    EXPECT_FALSE(model->tileMatrix[0].isConsumed) << "no die selected";

    stage.SelectFitting(*model, 0);
    stage.ClickTile(0);
    ASSERT_TRUE(model->tileMatrix[0].isConsumed);
    EXPECT_TRUE(stage.table->diceList[0].isConsumed) << "the selected dice are used up";
    EXPECT_TRUE(TileView(0).consumeView->activeSelf());

    // Fresh dice are needed because the earlier ones were used up; otherwise slot 0 would already
    // be consumed and the check below would fail for the wrong reason.
    stage.Lay({3, 3, 1, 1, 2, 2});
    stage.table->SelectElement(0);
    stage.ClickTile(0);
    EXPECT_FALSE(stage.table->diceList[0].isConsumed) << "a used tile takes no more dice";

    // Indexes outside the board must change nothing. The loop after them starts at 1 because tile
    // 0 was filled above.
    model->ConsumeBoard(-1);
    model->ConsumeBoard(Tiles());
    for (int32_t i = 1; i < Tiles(); ++i) EXPECT_FALSE(model->tileMatrix[i].isConsumed);
}

TEST_P(WorldBoardContractTest, FillingTheBoardPaysItsRewardsOnceInOrder) {
    const auto& c = GetParam();
    for (int32_t i = 0; i < Tiles(); ++i) {
        SCOPED_TRACE(i);
        // A tile that is already used when the loop reaches it would refuse the dice, and the
        // check on slot 0 below would fail, so it is skipped.
        if (model->tileMatrix[i].isConsumed) continue;
        stage.SelectFitting(*model, i);
        stage.ClickTile(i);
        EXPECT_TRUE(stage.table->diceList[0].isConsumed) << "tile " << i << " took the fitting selection";
    }
    // Comparing whole lists checks the order and the number of payments as well as their types, so
    // a reward paid twice fails here.
    EXPECT_EQ(stage.recorder.Paid(), c.paidWhenFilled);
    // The key is a plain character pointer; making one side a std::string compares the text
    // instead of the addresses.
    const bool penguins = c.key == std::string("worldboards/PENGUIN_FRIENDS");
    // Every paid reward shows as collected (the penguins' row is dealt anew once paid).
    for (size_t j = 0; j < c.paidWhenFilled.size() && !penguins; ++j) {
        EXPECT_TRUE(RewardView(static_cast<int32_t>(j)).collectView->activeSelf()) << "reward " << j;
    }

    // Collecting again pays nothing more.
    const size_t payments = stage.recorder.Paid().size();
    // Asks for the reward again from the used tiles. The penguins' board is left out of the count
    // that follows, because its row no longer holds the gifts that were paid.
    for (int32_t i = 0; i < Tiles(); ++i)
        if (model->tileMatrix[i].isConsumed) model->CollectReward(i);
    if (!penguins) {
        EXPECT_EQ(stage.recorder.Paid().size(), payments);
    }
}

TEST_P(WorldBoardContractTest, ReopeningTheBoardStartsItAfresh) {
    stage.SelectFitting(*model, 0);
    stage.ClickTile(0);
    ASSERT_TRUE(model->tileMatrix[0].isConsumed);
    // Switching the page off and on is what restarts the board; the model object itself is kept,
    // so the pointer taken in SetUp remains usable.
    stage.page.SetActive(false);
    stage.page.SetActive(true);
    stage.loop.Step();
    EXPECT_FALSE(model->tileMatrix[0].isConsumed);
    EXPECT_FALSE(TileView(0).consumeView->activeSelf());
}

TEST_P(WorldBoardContractTest, NotificationsStayOnTheBoardsOwnSubject) {
    int boardNotes = 0;
    // Subscribing calls the callback at once, so the count starts at 1 and the single change below
    // brings it to 2.
    auto boardWatch = model->AsObservable().Subscribe([&](const Rx::Unit&) { ++boardNotes; });
    EXPECT_EQ(boardNotes, 1) << "one at once";
    int stageNotes = 0;
    auto stageWatch = stage.inGame->Subject->Subscribe([&](const Rx::Unit&) { ++stageNotes; });
    // Calls the model directly instead of clicking with dice, because the dice table shares the
    // stage's subject and its own changes could be counted there. No frame is stepped either, so
    // the board's note has to arrive within the call.
    model->ConsumeBoard(0);
    EXPECT_EQ(boardNotes, 2) << "one per change, not coalesced";
    EXPECT_EQ(stageNotes, 0);
    // The callbacks refer to counters local to this test, while the board and the stage live on in
    // the fixture, so both subscriptions end before the counters go.
    boardWatch.Dispose();
    stageWatch.Dispose();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, WorldBoardContractTest, ::testing::ValuesIn(KINDS),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             // Drops the 12 characters of "worldboards/", so
                             // "worldboards/MAGMA_ALTAR" becomes "MAGMA_ALTAR" and then
                             // "MAGMAxALTAR", as GoogleTest advises against underscores in test
                             // names. A key shorter than 12 characters would make substr throw.
                             std::string name = std::string(info.param.key).substr(12);
                             for (char& ch : name)
                                 if (ch == '_') ch = 'x';
                             return name;
                         });

}  // namespace
