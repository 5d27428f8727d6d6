/*
 * Checks the static helpers that pay rewards and that decide whether the selected dice fit a tile
 * on each kind of board. The helpers receive no hero, table or board as arguments, so the tests
 * set up the stage's shared objects first and inspect the same objects afterwards. Payment tests
 * compare the hero's values, the dice row and the played sounds, using a compact number code for
 * dice. Fit tests lay a row, select dice through the table and ask about one tile. Laying the row
 * must come before selecting, because it clears the selection.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/RewardUtils.h"
#include "stage/StageScene.h"

namespace {

using App::RewardType;
using App::Utils::RewardUtils;

// Real faces are 1 to 6, so a joker is written as 101 to 106 and cannot be mistaken for a plain
// die. Decoding tests for values above 100, so J alone is not a joker.
constexpr int32_t J = 100;  // J + f: a joker showing f in a row of dice

// The hero's values that rewards can change, compared as a whole so that an unwanted side effect
// on another value also fails. The defaults equal the hero's starting state, since some tests
// compare with Status{} without calling Apply.
struct Status {
    int32_t level = 1;
    int32_t hp = 100;
    int32_t credit = 0;
    int32_t attack = 0;
    int32_t rolls = 5;
    friend bool operator==(const Status&, const Status&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print readable values when a
// comparison fails.
void PrintTo(const Status& s, std::ostream* os) {
    *os << "{level " << s.level << ", hp " << s.hp << ", credit " << s.credit << ", attack " << s.attack
        << ", rolls " << s.rolls << "}";
}

class RewardUtilsTest : public ::testing::Test {
protected:
    StageTest::StageScene stage;

    // Starts with no dice, so tests that skip LayRow can still expect a new die in slot 0.
    void SetUp() override { stage.table->CleenUpTable(); }

    void Apply(const Status& s) {
        stage.hero->SetLevel(s.level);
        stage.hero->SetHp(s.hp);
        stage.hero->SetCredit(s.credit);
        stage.hero->SetAttack(s.attack);
        stage.hero->SetRemainingCount(s.rolls);
    }
    Status Read() const {
        return {stage.hero->Level(), stage.hero->Hp(), stage.hero->Credit(), stage.hero->Attack(),
                stage.hero->RemainingCount()};
    }
    // The table as faces: 0 for an empty slot, J + f for a joker.
    std::vector<int32_t> Row() const {
        std::vector<int32_t> row;
        // A consumed die counts as empty whatever number it still holds, so the number is read
        // only for dice in play.
        for (const auto& d : stage.table->diceList) row.push_back(d.isConsumed ? 0 : (d.isJocker ? J : 0) + d.number);
        return row;
    }
    // Lays the row from slot 0; slots past its end are empty.
    void LayRow(const std::vector<int32_t>& row) {
        for (size_t i = 0; i < stage.table->diceList.size(); ++i) {
            const int32_t face = i < row.size() ? row[i] : 0;
            auto& d = stage.table->diceList[i];
            d.isConsumed = face == 0;
            // For example, 106 becomes a joker with number 6, while 4 stays a plain 4.
            d.isJocker = face > J;
            d.number = face > J ? face - J : face;
            // Drops the selection of the previous case, which would otherwise join the dice
            // selected next.
            d.isSelected = false;
        }
    }
};

// --- Payment ---------------------------------------------------------------------------------------

struct PayCase {
    const char* name;
    Status before;
    std::vector<int32_t> rowBefore;
    std::vector<RewardType> rewards;
    // Values matched to rewards by position. No list and an empty list are both allowed, and a
    // reward that needs a value then adds no dice.
    std::optional<std::vector<std::any>> extra;
    Status after;
    std::vector<int32_t> rowAfter;
    std::vector<std::string> sounds;
};

const std::vector<int32_t> kEmpty{0, 0, 0, 0, 0, 0};
const std::vector<int32_t> kFull{1, 2, 3, 4, 5, 6};

TEST_F(RewardUtilsTest, EveryRewardPaysAndSoundsAsListed) {
    using R = RewardType;
    // Rewards apply in list order: attack 2 gives (2+3)*2 = 10 one way and 2*2+3 = 7 the other. A
    // heart adds 50 but stops at 100, so 80 becomes 100. The next face wraps within 1 to 6, so 6
    // gives 1 and -1 gives 6. The huge attack is 1073741824, whose double is one above the int32
    // maximum and is held at that maximum.
    const PayCase cases[] = {
        {"level +1", {}, kEmpty, {R::LEVEL_UP_1}, {}, {.level = 2}, kEmpty, {"SFX_GET_REWARD_LEVEL_UP"}},
        {"level +2", {}, kEmpty, {R::LEVEL_UP_2}, {}, {.level = 3}, kEmpty, {"SFX_GET_REWARD_LEVEL_UP"}},
        {"coin +1", {}, kEmpty, {R::COIN_1}, {}, {.credit = 1}, kEmpty, {"SFX_GET_REWARD_GOLD"}},
        {"coin +2", {.credit = 3}, kEmpty, {R::COIN_2}, {}, {.credit = 5}, kEmpty, {"SFX_GET_REWARD_GOLD"}},
        {"a roll", {.rolls = 0}, kEmpty, {R::CHANCE_1}, {}, {.rolls = 1}, kEmpty, {"SFX_GET_REWARD_ROLL"}},
        {"die of 1", {}, kEmpty, {R::DICE_GET_1}, {}, {}, {1, 0, 0, 0, 0, 0}, {"SFX_GET_REWARD"}},
        {"die of 6 in the first empty slot", {}, {3, 0, 2, 0, 0, 0}, {R::DICE_GET_6}, {}, {}, {3, 6, 2, 0, 0, 0},
         {"SFX_GET_REWARD"}},
        {"dice of every face", {}, kEmpty,
         {R::DICE_GET_1, R::DICE_GET_2, R::DICE_GET_3, R::DICE_GET_4, R::DICE_GET_5, R::DICE_GET_6}, {}, {},
         {1, 2, 3, 4, 5, 6}, std::vector<std::string>(6, "SFX_GET_REWARD")},
        {"joker die shows 6", {}, kEmpty, {R::DICE_GET_JOCKER}, {}, {}, {J + 6, 0, 0, 0, 0, 0}, {"SFX_GET_REWARD"}},
        {"next face after 6 is 1", {}, kEmpty, {R::DICE_GET_INC}, std::vector<std::any>{int32_t{6}}, {},
         {1, 0, 0, 0, 0, 0}, {"SFX_GET_REWARD"}},
        {"next face after 3 is 4", {}, kEmpty, {R::DICE_GET_INC}, std::vector<std::any>{int32_t{3}}, {},
         {4, 0, 0, 0, 0, 0}, {"SFX_GET_REWARD"}},
        {"next face of a negative value stays a face", {}, kEmpty, {R::DICE_GET_INC},
         std::vector<std::any>{int32_t{-1}}, {}, {6, 0, 0, 0, 0, 0}, {"SFX_GET_REWARD"}},
        {"next face without extra data adds nothing", {}, kEmpty, {R::DICE_GET_INC}, {}, {}, kEmpty,
         {"SFX_GET_REWARD"}},
        {"a full table of one face", {}, kEmpty, {R::DICE_GET_FULL}, std::vector<std::any>{int32_t{2}}, {},
         {2, 2, 2, 2, 2, 2}, {"SFX_GET_REWARD"}},
        {"full fills only the empty slots", {}, {5, 0, 5, 0, 0, 1}, {R::DICE_GET_FULL},
         std::vector<std::any>{int32_t{3}}, {}, {5, 3, 5, 3, 3, 1}, {"SFX_GET_REWARD"}},
        {"full without extra data adds nothing", {}, kEmpty, {R::DICE_GET_FULL}, std::vector<std::any>{}, {}, kEmpty,
         {"SFX_GET_REWARD"}},
        {"dice on a full table still sound", {}, kFull, {R::DICE_GET_2, R::DICE_GET_JOCKER}, {}, {}, kFull,
         {"SFX_GET_REWARD", "SFX_GET_REWARD"}},
        {"heart at 80", {.hp = 80}, kEmpty, {R::HEART_1}, {}, {.hp = 100}, kEmpty, {"SFX_GET_REWARD_HEART"}},
        {"heart at 0", {.hp = 0}, kEmpty, {R::HEART_1}, {}, {.hp = 50}, kEmpty, {"SFX_GET_REWARD_HEART"}},
        {"big heart at 30", {.hp = 30}, kEmpty, {R::HEART_2}, {}, {.hp = 100}, kEmpty, {"SFX_GET_REWARD_HEART"}},
        {"attack +3 then doubled", {.attack = 2}, kEmpty, {R::ATTACK_3, R::ATTACK_MULTI}, {}, {.attack = 10}, kEmpty,
         {"SFX_GET_REWARD_ATTACK", "SFX_GET_REWARD_ATTACK"}},
        {"attack doubled then +3", {.attack = 2}, kEmpty, {R::ATTACK_MULTI, R::ATTACK_3}, {}, {.attack = 7}, kEmpty,
         {"SFX_GET_REWARD_ATTACK", "SFX_GET_REWARD_ATTACK"}},
        {"attack +1 and +9", {}, kEmpty, {R::ATTACK_1, R::ATTACK_9}, {}, {.attack = 10}, kEmpty,
         {"SFX_GET_REWARD_ATTACK", "SFX_GET_REWARD_ATTACK"}},
        {"doubling a huge attack saturates", {.attack = std::numeric_limits<int32_t>::max() / 2 + 1}, kEmpty,
         {R::ATTACK_MULTI}, {}, {.attack = std::numeric_limits<int32_t>::max()}, kEmpty, {"SFX_GET_REWARD_ATTACK"}},
        {"an empty reward pays nothing", {}, kEmpty, {R::NONE}, {}, {}, kEmpty, {}},
        {"an unknown number pays nothing", {}, kEmpty, {static_cast<R>(99), static_cast<R>(13)}, {}, {}, kEmpty, {}},
        {"several in order", {.hp = 10}, kEmpty, {R::COIN_1, R::HEART_1, R::DICE_GET_4, R::LEVEL_UP_1}, {},
         {.level = 2, .hp = 60, .credit = 1}, {4, 0, 0, 0, 0, 0},
         {"SFX_GET_REWARD_GOLD", "SFX_GET_REWARD_HEART", "SFX_GET_REWARD", "SFX_GET_REWARD_LEVEL_UP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.before);
        LayRow(c.rowBefore);
        // Only the sounds of this case may be compared. Dice rewards sound even when no die is
        // added, while NONE and unknown numbers stay silent.
        stage.sound->Clear();
        RewardUtils::PayReward(c.rewards, c.extra);
        EXPECT_EQ(Read(), c.after);
        EXPECT_EQ(Row(), c.rowAfter);
        EXPECT_EQ(stage.sound->played, c.sounds);
    }
}

TEST_F(RewardUtilsTest, RandomDieShowsOneToFiveFromTheHerosGenerator) {
    // The pushed 5 is what the fake generator returns, so the die's face is known in advance. The
    // recorded call shows that the range asked for is 1 to 5.
    stage.random->Push({5});
    RewardUtils::PayReward({RewardType::DICE_GET_RANDOM});
    EXPECT_EQ(stage.random->randomCalls, (std::vector<StageTest::FakeRandom::RangeCall>{{1, 5}}));
    EXPECT_EQ(Row(), (std::vector<int32_t>{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stage.sound->played, (std::vector<std::string>{"SFX_GET_REWARD"}));
}

TEST_F(RewardUtilsTest, ExtraValuesPairWithRewardsByPosition) {
    // The second reward has no extra value in a list that stops short; the coin's own value is ignored.
    RewardUtils::PayReward({RewardType::COIN_1, RewardType::DICE_GET_INC, RewardType::DICE_GET_INC},
                           std::vector<std::any>{std::string("not for coins"), int32_t{1}});
    // The coin skips its string without an error. The first DICE_GET_INC gets the 1 and lays a 2,
    // and the second is past the end of the list and lays nothing.
    EXPECT_EQ(stage.hero->Credit(), 1);
    EXPECT_EQ(Row(), (std::vector<int32_t>{2, 0, 0, 0, 0, 0}));

    // An absent value inside the list counts as no extra data.
    RewardUtils::PayReward({RewardType::DICE_GET_FULL}, std::vector<std::any>{std::any()});
    EXPECT_EQ(Row(), (std::vector<int32_t>{2, 0, 0, 0, 0, 0}));
}

TEST_F(RewardUtilsTest, ExtraValueThatIsNoInt32IsAProgrammingErrorThatPaysNothing) {
    // The stored type must be exactly int32_t. An int64_t of 3 is refused although its value would
    // fit, because std::any does no numeric conversion.
    const std::vector<std::any> wrong[] = {{std::string("3")}, {int64_t{3}}, {3.0}, {true}};
    for (const auto& extra : wrong) {
        SCOPED_TRACE(extra.front().type().name());
        Apply({});
        stage.sound->Clear();
        // The blank first entry belongs to LEVEL_UP_1, which moves the wrong value to position 1,
        // where DICE_GET_FULL reads it.
        std::vector<std::any> list{std::any()};
        list.push_back(extra.front());
        // The failing reward comes second, so this holds only if the extra values are converted
        // before the first payment. A cast inside the paying loop would leave the level raised.
        // std::bad_any_cast derives from std::bad_cast, so either one passes.
        EXPECT_THROW(RewardUtils::PayReward({RewardType::LEVEL_UP_1, RewardType::DICE_GET_FULL}, list), std::bad_cast);
        EXPECT_EQ(Read(), Status{});  // the level reward before it was not paid either
        EXPECT_EQ(Row(), kEmpty);
        EXPECT_TRUE(stage.sound->played.empty());
    }
}

TEST_F(RewardUtilsTest, DiamondRaisesThePlayersDiamonds) {
    stage.userState->SetDiamond(30);
    RewardUtils::PayReward({RewardType::DIAMOND_1});
    EXPECT_EQ(stage.userState->Diamond(), 31);
    // Diamonds belong to the player's state and not to the hero, whose values must stay at their
    // start.
    EXPECT_EQ(Read(), Status{});
    EXPECT_EQ(stage.sound->played, (std::vector<std::string>{"SFX_GET_REWARD"}));
}

TEST_F(RewardUtilsTest, IsValidHpIsStrictlyAboveTheThreshold) {
    const struct {
        int32_t hp, threshold;
        bool valid;
    } cases[] = {{50, 49, true}, {50, 50, false}, {0, 0, false}, {100, -1, true}};
    // The threshold itself fails: 50 is not above 50. A threshold of -1 passes at 100, and 0
    // against 0 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " > " << c.threshold);
        stage.hero->SetHp(c.hp);
        EXPECT_EQ(RewardUtils::IsValidHp(c.threshold), c.valid);
    }
}

// --- Fit tests -------------------------------------------------------------------------------------

App::DiceTileInfo Face(int32_t value, bool isJocker = false) {
    // The used and collected flags keep their defaults, and tests that need a closed tile set them
    // afterwards.
    App::DiceTileInfo tile;
    tile.value = value;
    tile.isJocker = isJocker;
    return tile;
}

struct GridCase {
    const char* name;
    std::vector<int32_t> row;     // the dice laid out
    std::vector<int32_t> clicks;  // the selection
    int32_t index;                // the tile tried
    bool fits;
};

// Tiles: 0 single 4, 1 double 4 (by the board's pattern), 2 joker tile, 3 single 4 used up,
// 4 single 4 collected, 5 a gap.
template <class Board>
void LayGrid(Board& board) {
    board.tileMatrix = {Face(4), Face(4), Face(2, true), Face(4), Face(4), Face(0)};
    board.tileMatrix[3].isConsumed = true;
    board.tileMatrix[4].isCollected = true;
    // The double 4 comes from this pattern at index 1, not from a flag on the tile, so tiles 0 and
    // 1 differ only here.
    board.doubleTilePattern = {false, true, false, false, false, false};
}

// A double tile needs a pair and a single tile refuses one. The gap and the out-of-range cases use
// a joker, which fits a plain 4, so the refusal must come from the position and not from the face.
// Indexes -1 and 6 lie just outside the six tiles.
const GridCase kGridCases[] = {
    {"a single 4 on a single 4", {4, 4}, {0}, 0, true},
    {"a single 4 on a double 4", {4, 4}, {0}, 1, false},
    {"a pair of 4s on a double 4", {4, 4}, {0, 1}, 1, true},
    {"a pair of 4s on a single 4", {4, 4}, {0, 1}, 0, false},
    {"a 5 on a joker tile", {5}, {0}, 2, true},
    {"a joker on a single 4", {J + 6}, {0}, 0, true},
    {"no selection on a joker tile", {4}, {}, 2, false},
    {"a used-up tile", {4}, {0}, 3, false},
    {"a collected tile", {4}, {0}, 4, false},
    {"a joker on a gap", {J + 6}, {0}, 5, false},
    {"outside the board", {J + 6}, {0}, 6, false},
    {"below the board", {J + 6}, {0}, -1, false},
};

TEST_F(RewardUtilsTest, QuestAndDungeonTilesTakeWhatTheTableFitTestAccepts) {
    LayGrid(*stage.quest);
    LayGrid(*stage.dungeon);
    for (const auto& c : kGridCases) {
        SCOPED_TRACE(c.name);
        LayRow(c.row);
        // Selection goes through the table's own method, so the fit tests see the state a player's
        // clicks would leave.
        for (int32_t i : c.clicks) stage.table->SelectElement(i);
        EXPECT_EQ(RewardUtils::IsQuestBoardConsumable(c.index), c.fits);
        EXPECT_EQ(RewardUtils::IsDungeonBoardConsumable(c.index), c.fits);
    }
}

TEST_F(RewardUtilsTest, ReinforceAndAdventureTakeOneDieOnTheNextSlotOnly) {
    // A filled slot carries both flags. The open slots hold face 3, yet a 2 is accepted, so the
    // face on the slot does not matter on these tracks.
    auto slot = [](bool done) {
        App::DiceTileInfo tile = Face(3);
        tile.isCollected = done;
        tile.isConsumed = done;
        return tile;
    };
    // Slot 0 is filled, which makes slot 1 the next one. Slot 2 is open too but must wait its
    // turn.
    stage.reinforce->reinforceSequnce = {slot(true), slot(false), slot(false)};
    stage.adventure->adventureSequnce = {slot(true), slot(false), slot(false)};
    const struct {
        const char* name;
        std::vector<int32_t> row;
        std::vector<int32_t> clicks;
        int32_t index;
        bool fits;
    } cases[] = {
        {"one die on the next slot", {2, 6}, {0}, 1, true},
        {"a joker on the next slot", {J + 6}, {0}, 1, true},
        {"a pair on the next slot", {6, 6}, {0, 1}, 1, false},
        {"no die", {6}, {}, 1, false},
        {"a slot already filled", {6}, {0}, 0, false},
        {"a slot after the next", {6}, {0}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayRow(c.row);
        for (int32_t i : c.clicks) stage.table->SelectElement(i);
        EXPECT_EQ(RewardUtils::IsReinforceBoardConsumable(c.index), c.fits);
        EXPECT_EQ(RewardUtils::IsAdventureBoardConsumable(c.index), c.fits);
    }
}

TEST_F(RewardUtilsTest, ArtifactTilesFollowTheirOwnRule) {
    App::DiceTileInfo doubleFour = Face(4);
    // Here the double mark sits on the tile itself, unlike the quest and dungeon boards with their
    // separate pattern.
    doubleFour.isDouble = true;
    App::DiceTileInfo usedJoker = Face(1, true);
    usedJoker.isConsumed = true;
    // Line 0: single 4, double 4; line 1: joker tile, used-up joker tile, single 1.
    stage.artifact->tileMatrix = {{Face(4), doubleFour}, {Face(1, true), usedJoker, Face(1)}};
    const struct {
        const char* name;
        std::vector<int32_t> row;
        std::vector<int32_t> clicks;
        int32_t x, y;
        bool fits;
    } cases[] = {
        {"a single 4 on a single 4", {4, 4}, {0}, 0, 0, true},
        {"a single 4 on a double 4", {4, 4}, {0}, 0, 1, false},
        {"a pair of 4s on a double 4", {4, 4}, {0, 1}, 0, 1, true},
        {"a pair of 4s on a single 4", {4, 4}, {0, 1}, 0, 0, false},
        {"a 6 on a joker tile", {6}, {0}, 1, 0, true},
        {"a used-up joker tile", {6}, {0}, 1, 1, false},
        {"a joker on a single 1", {J + 6}, {0}, 1, 2, true},
        {"a 6 on a single 1", {6}, {0}, 1, 2, false},
        {"no selection", {1}, {}, 1, 2, false},
        {"outside the line", {J + 6}, {0}, 0, 2, false},
        {"outside the board", {J + 6}, {0}, 2, 0, false},
        {"negative position", {J + 6}, {0}, -1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayRow(c.row);
        for (int32_t i : c.clicks) stage.table->SelectElement(i);
        EXPECT_EQ(RewardUtils::IsArtifactBoardConsumable(c.x, c.y), c.fits);
    }
}

TEST_F(RewardUtilsTest, RandomTileRewardUsesUpAnOpenTileWithItsSound) {
    LayGrid(*stage.quest);
    LayGrid(*stage.dungeon);
    for (auto& tile : stage.quest->tileMatrix) tile.isConsumed = true;
    for (auto& tile : stage.dungeon->tileMatrix) tile.isConsumed = true;
    // Leaves one open tile across the two boards, so the draw has a single possible outcome and
    // needs no scripted random number.
    stage.dungeon->tileMatrix[0].isConsumed = false;
    RewardUtils::PayReward({RewardType::RANDOM_DICE_TILE});
    EXPECT_TRUE(stage.dungeon->tileMatrix[0].isConsumed);
    EXPECT_EQ(stage.sound->Count("SFX_GET_REWARD"), 1);

    // With every tile used up nothing is left to take, but the reward still sounds.
    RewardUtils::PayReward({RewardType::RANDOM_DICE_TILE});
    EXPECT_EQ(stage.sound->Count("SFX_GET_REWARD"), 2);
}

}  // namespace
