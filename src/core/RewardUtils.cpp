/*
 * Turns reward types into changes of the hero, the dice table or the player's diamonds, and
 * decides whether the selected dice fit a tile. PayReward works in two passes: it reads the extra
 * values first, then hands the rewards one by one to PayOne, which changes a model and plays the
 * matching sound. The fit tests change nothing: they read a tile from a board of the current stage
 * and compare it with the selection on the dice table. Both halves reach their models through the
 * small accessors at the top, which throw std::logic_error when a store or model is absent.
 */
#include "core/RewardUtils.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "artifacts/model/ArtifactBoardModel.h"
#include "core/GlobalModel.h"
#include "core/model/IRandomGenerateService.h"
#include "core/model/SoundCue.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/Saturating.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace App::Utils {

namespace {

// Rewards can stack without bound (ATTACK_MULTI doubles); the status saturates instead of overflowing.
int32_t Saturate(int64_t value) {
    // Callers must do their sum in int64_t before it gets here. A doubled attack of 2147483647
    // arrives as 4294967294 and leaves as 2147483647; computed in 32 bits it would already have
    // overflowed.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void PlaySfx(const std::string& key) { SoundCue::Play(key); }

// Looked up on each call and not kept here, so no reference to an earlier scene's store lingers
// between calls.
InGameState& CurrentStage() {
    auto* state = GlobalModel::InGameState();
    if (!state) throw std::logic_error("[RewardUtils] no InGameState in the scene");
    return *state;
}

InGameUserModel& Hero() {
    auto* hero = CurrentStage().InGameUser;
    if (!hero) throw std::logic_error("[RewardUtils] InGameState has no InGameUser");
    return *hero;
}

DiceTableModel& Table() {
    auto* table = CurrentStage().DiceTable;
    if (!table) throw std::logic_error("[RewardUtils] InGameState has no DiceTable");
    return *table;
}

// The name serves only the error text, so it should match the field of InGameState that was passed
// in.
template <class Board>
Board& Require(Board* board, const char* name) {
    if (!board) throw std::logic_error(std::string("[RewardUtils] InGameState has no ") + name);
    return *board;
}

// PayReward reads extra values only for the types listed here. A new type whose case in PayOne
// uses extra must be added, or it will find extra empty.
bool UsesExtraData(RewardType type) { return type == RewardType::DICE_GET_INC || type == RewardType::DICE_GET_FULL; }

// The extra value of reward i; absent when the list is absent, too short or holds nothing there.
// Throws std::bad_any_cast when a value is present but not an int32_t.
std::optional<int32_t> ExtraValue(const std::optional<std::vector<std::any>>& extraDataList, size_t i) {
    if (!extraDataList || i >= extraDataList->size()) return std::nullopt;
    const std::any& value = (*extraDataList)[i];
    if (!value.has_value()) return std::nullopt;
    return std::any_cast<int32_t>(value);
}

// The face a DICE_GET_INC of value v adds: the face after v, wrapping from 6 to 1.
int32_t NextFace(int32_t v) { return ((v % 6) + 6) % 6 + 1; }

void PayOne(RewardType type, std::optional<int32_t> extra) {
    // There is no default case, so a type added to the enum pays nothing and plays nothing until
    // it gets a case here.
    switch (type) {
        case RewardType::LEVEL_UP_1:
        case RewardType::LEVEL_UP_2:
            Hero().SetLevel(Saturate(int64_t{Hero().Level()} + (type == RewardType::LEVEL_UP_1 ? 1 : 2)));
            PlaySfx("SFX_GET_REWARD_LEVEL_UP");
            return;
        case RewardType::COIN_1:
        case RewardType::COIN_2:
            Hero().SetCredit(Saturate(int64_t{Hero().Credit()} + (type == RewardType::COIN_1 ? 1 : 2)));
            PlaySfx("SFX_GET_REWARD_GOLD");
            return;
        case RewardType::CHANCE_1:
            Hero().SetRemainingCount(Saturate(int64_t{Hero().RemainingCount()} + 1));
            PlaySfx("SFX_GET_REWARD_ROLL");
            return;
        case RewardType::DICE_GET_RANDOM:
            Table().AddDice(Hero().randomGenerator->GetRandom(1, 5), false);
            PlaySfx("SFX_GET_REWARD");
            return;
        case RewardType::DICE_GET_1:
        case RewardType::DICE_GET_2:
        case RewardType::DICE_GET_3:
        case RewardType::DICE_GET_4:
        case RewardType::DICE_GET_5:
        case RewardType::DICE_GET_6:
            // The face is the distance from DICE_GET_RANDOM in the enum, so DICE_GET_1 to
            // DICE_GET_6 must follow it directly and in order: the entry three places after it
            // adds a 3.
            Table().AddDice(static_cast<int32_t>(type) - static_cast<int32_t>(RewardType::DICE_GET_RANDOM), false);
            PlaySfx("SFX_GET_REWARD");
            return;
        case RewardType::DICE_GET_JOCKER:
            Table().AddDice(6, true);
            PlaySfx("SFX_GET_REWARD");
            return;
        case RewardType::DICE_GET_INC:
            // Without an extra value no die is added, yet the sound still plays. With one, 3 gives
            // 4 and 6 gives 1; the second modulo in NextFace keeps a negative value in range too,
            // so -1 gives 6.
            if (extra) Table().AddDice(NextFace(*extra), false);
            PlaySfx("SFX_GET_REWARD");
            return;
        case RewardType::DICE_GET_FULL:
            // Calls AddDice once per place of the table, each time with the same face; with no
            // extra value only the sound is left.
            if (extra)
                for (int32_t k = 0; k < DiceTableModel::TABLE_SIZE; ++k) Table().AddDice(*extra, false);
            PlaySfx("SFX_GET_REWARD");
            return;
        case RewardType::HEART_1:
        case RewardType::HEART_2:
            Hero().SetHp(Saturate(int64_t{Hero().Hp()} + (type == RewardType::HEART_1 ? 50 : 100)));
            PlaySfx("SFX_GET_REWARD_HEART");
            return;
        case RewardType::DIAMOND_1: {
            auto* user = GlobalModel::UserState();
            if (!user) throw std::logic_error("[RewardUtils] no UserState in the scene");
            // Diamonds belong to the player's store, not to the stage's hero. The total is added
            // as 64 bits, leaving no wider type to compute in first, hence the saturating add
            // instead of Saturate.
            user->SetDiamond(Engine::Saturating::Add<int64_t>(user->Diamond(), 1));
            PlaySfx("SFX_GET_REWARD");
            return;
        }
        case RewardType::ATTACK_MULTI:
            Hero().SetAttack(Saturate(int64_t{Hero().Attack()} * 2));
            PlaySfx("SFX_GET_REWARD_ATTACK");
            return;
        case RewardType::ATTACK_1:
        case RewardType::ATTACK_2:
        case RewardType::ATTACK_3:
        case RewardType::ATTACK_4:
        case RewardType::ATTACK_5:
        case RewardType::ATTACK_6:
        case RewardType::ATTACK_7:
        case RewardType::ATTACK_8:
        case RewardType::ATTACK_9:
            // The amount is the distance from ATTACK_MULTI in the enum, so ATTACK_1 to ATTACK_9
            // must follow it in order. Attack 10 with the entry three places after it becomes 13.
            Hero().SetAttack(Saturate(int64_t{Hero().Attack()} + static_cast<int32_t>(type) -
                                      static_cast<int32_t>(RewardType::ATTACK_MULTI)));
            PlaySfx("SFX_GET_REWARD_ATTACK");
            return;
        case RewardType::RANDOM_DICE_TILE:
            // The stage store uses up an open tile and pays that tile's own rewards, so this one
            // entry can bring several payments. With no tile open, just the sound below plays.
            CurrentStage().InjectRnadomDiceInfomation();
            PlaySfx("SFX_GET_REWARD");
            return;
        case RewardType::NONE:
            return;
    }
}

// The fit test of the two grid boards, which share their shape of rules: what the tile asks, then
// whether the selection gives it.
template <class Board>
std::optional<RewardUtils::GridTileNeed> GridBoardNeed(const Board& board, int32_t _index) {
    // Must come before the tile is read: it turns away an index outside the board, and the access
    // below has no bounds check.
    if (!board.IsConsumableBoard(_index)) return std::nullopt;
    const DiceTileInfo& tile = board.tileMatrix[static_cast<size_t>(_index)];
    // A face-0 dice tile marks a gap in the grid, which takes no die.
    if (tile.type == DiceTileType::DICE && tile.value == 0) return std::nullopt;
    return RewardUtils::GridTileNeed{tile.value, board.GetDiceDoubleInfo(_index), tile.isJocker};
}

template <class Board>
bool IsGridBoardConsumable(const Board& board, int32_t _index) {
    const auto need = GridBoardNeed(board, _index);
    // The table is fetched only once the tile is known to take a die, so a closed tile answers
    // false even when no table is set.
    return need && RewardUtils::IsNeedMet(*need, Table());
}

bool HoldsExactlyOneDie() { return Table().SelectedCount() == 1; }

}  // namespace

void RewardUtils::PayReward(const std::vector<RewardType>& rewardList,
                            const std::optional<std::vector<std::any>>& extraDataList) {
    // Every extra value is checked first, so a bad one pays nothing rather than half of the list.
    std::vector<std::optional<int32_t>> extras(rewardList.size());
    // Other types never have their extra value cast, so whatever lies at their index cannot throw.
    for (size_t i = 0; i < rewardList.size(); ++i)
        if (UsesExtraData(rewardList[i])) extras[i] = ExtraValue(extraDataList, i);
    for (size_t i = 0; i < rewardList.size(); ++i) {
        // An unknown value is skipped without ending the payment, and i still pairs later rewards
        // with their own extras.
        if (!IsKnownRewardType(static_cast<int32_t>(rewardList[i]))) continue;
        PayOne(rewardList[i], extras[i]);
    }
}

std::optional<RewardUtils::GridTileNeed> RewardUtils::QuestBoardNeed(int32_t _index) {
    return GridBoardNeed(Require(CurrentStage().QuestBoard, "QuestBoard"), _index);
}

std::optional<RewardUtils::GridTileNeed> RewardUtils::DungeonBoardNeed(int32_t _index) {
    return GridBoardNeed(Require(CurrentStage().DungeonBoard, "DungeonBoard"), _index);
}

bool RewardUtils::IsNeedMet(const GridTileNeed& _need, const DiceTableModel& _table) {
    return _table.IsConsumable(_need.value, _need.isDouble, _need.isJocker);
}

bool RewardUtils::IsNeedMet(const GridTileNeed& _need, const DiceTableModel::SelectionRead& _selection) {
    return DiceTableModel::IsConsumable(_selection, _need.value, _need.isDouble, _need.isJocker);
}

bool RewardUtils::ArtifactTileTakes(const DiceTileInfo& _tile, const DiceSelection& _selection) {
    // The empty test has to precede the calls to front() below.
    if (_tile.isConsumed || _selection.empty()) return false;
    // A double tile of value 4 takes two dice led by a 4; a single 4 fails here and passes only
    // through the joker rules that follow.
    if (_selection.front().number == _tile.value && _tile.isDouble == (_selection.size() == 2)) return true;
    if (_tile.isJocker) return true;
    return _selection.front().isJocker;
}

bool RewardUtils::IsQuestBoardConsumable(int32_t _index) {
    return IsGridBoardConsumable(Require(CurrentStage().QuestBoard, "QuestBoard"), _index);
}

bool RewardUtils::IsDungeonBoardConsumable(int32_t _index) {
    return IsGridBoardConsumable(Require(CurrentStage().DungeonBoard, "DungeonBoard"), _index);
}

bool RewardUtils::IsReinforceBoardConsumable(int32_t _index) {
    // The face of the die does not matter on this board, only that one die is selected. The count
    // is tested first, so the board is not looked up for any other selection.
    return HoldsExactlyOneDie() && Require(CurrentStage().ReinforceBoard, "ReinforceBoard").IsCollectableBoard(_index);
}

bool RewardUtils::IsAdventureBoardConsumable(int32_t _index) {
    return HoldsExactlyOneDie() && Require(CurrentStage().AdventureBoard, "AdventureBoard").IsConsumableBoard(_index);
}

bool RewardUtils::IsArtifactBoardConsumable(int32_t x, int32_t y) {
    const auto& lines = Require(CurrentStage().ArtifactBoard, "ArtifactBoard").tileMatrix;
    if (x < 0 || static_cast<size_t>(x) >= lines.size()) return false;
    const auto& line = lines[static_cast<size_t>(x)];
    // Measured against its own line, so lines may differ in length.
    if (y < 0 || static_cast<size_t>(y) >= line.size()) return false;
    const DiceTileInfo& tile = line[static_cast<size_t>(y)];
    // ArtifactTileTakes would refuse a used tile as well; leaving here spares reading the
    // selection.
    if (tile.isConsumed) return false;
    return ArtifactTileTakes(tile, Table().GetSelectedDiceInfo());
}

// Strictly above: with threshold 0, a hero at 0 fails and one at 1 passes.
bool RewardUtils::IsValidHp(int32_t threshold) { return Hero().Hp() > threshold; }

}  // namespace App::Utils
