#include "app/sim/StageBot.h"

#include <algorithm>

#include "core/InGameState.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/InGameUserModel.h"
#include "stage/model/ReinforceBoardModel.h"

namespace App {
namespace {

// What one stage coin brings when it can still fill a reinforce slot: about the face of a good die.
constexpr double kCoinWorth = 4.0;
constexpr double kDieWorth = 2.5;
constexpr double kRollWorth = 9.0;
constexpr double kLevelWorth = 3.0;

int32_t SlotsLeft(const InGameState& stage) {
    int32_t left = 0;
    for (const auto& slot : stage.ReinforceBoard->reinforceSequnce)
        if (!slot.isCollected) ++left;
    return left;
}

// The attack the hero may still reach: the attack now plus one good die per coin that finds a slot.
double ProjectedAttack(const InGameState& stage) {
    const InGameUserModel& hero = *stage.InGameUser;
    const int32_t coins = std::min(hero.Credit(), SlotsLeft(stage));
    return hero.Attack() + kCoinWorth * std::max(coins, 0);
}

}  // namespace

std::optional<StageBot::Kind> StageBot::Parse(const std::string& name) {
    if (name == "random") return Kind::RANDOM;
    if (name == "greedy") return Kind::GREEDY;
    if (name == "lookahead" || name == "autoplayer") return Kind::LOOKAHEAD;
    return std::nullopt;
}

const char* StageBot::Name(Kind kind) {
    switch (kind) {
        case Kind::RANDOM: return "random";
        case Kind::GREEDY: return "greedy";
        case Kind::LOOKAHEAD: return "lookahead";
    }
    return "?";
}

StageBot::StageBot(Kind kind, uint64_t seed) : botKind(kind), random(seed) {}

double StageBot::RewardWorth(RewardType reward, const InGameState& stage) const {
    const InGameUserModel& hero = *stage.InGameUser;
    const bool look = botKind == Kind::LOOKAHEAD;
    // A hit point is worth what it adds to the damage race: the hero's strength grows with hp x attack.
    const double hpWorth = std::max(0.15, ProjectedAttack(stage) / 100.0);
    const double coin = (SlotsLeft(stage) > hero.Credit()) ? kCoinWorth : 0.3;
    switch (reward) {
        case RewardType::LEVEL_UP_1: return kLevelWorth;
        case RewardType::LEVEL_UP_2: return 2 * kLevelWorth;
        case RewardType::COIN_1: return coin;
        case RewardType::COIN_2: return 2 * coin;
        case RewardType::CHANCE_1: return kRollWorth;
        case RewardType::DICE_GET_JOCKER: return kDieWorth + 1;
        case RewardType::DICE_GET_RANDOM:
        case RewardType::DICE_GET_1:
        case RewardType::DICE_GET_2:
        case RewardType::DICE_GET_3:
        case RewardType::DICE_GET_4:
        case RewardType::DICE_GET_5:
        case RewardType::DICE_GET_6:
        case RewardType::DICE_GET_INC: return kDieWorth;
        case RewardType::DICE_GET_FULL: return 4 * kDieWorth;
        case RewardType::HEART_1: return std::min(50, 100 - hero.Hp()) * hpWorth + (look ? 2 : 0);
        case RewardType::HEART_2: return std::min(100, 100 - hero.Hp()) * hpWorth + (look ? 2 : 0);
        case RewardType::DIAMOND_1: return 0.5;
        case RewardType::ATTACK_MULTI: {
            if (!look) return hero.Attack();
            // Worth the most once the track is done: taken early it doubles little.
            const bool trackDone = SlotsLeft(stage) == 0 || hero.Credit() == 0;
            const bool lastChance = hero.RemainingCount() == 0;
            return (trackDone || lastChance) ? hero.Attack() + 2.0 : 0.35 * ProjectedAttack(stage);
        }
        case RewardType::ATTACK_1: return 1;
        case RewardType::ATTACK_2: return 2;
        case RewardType::ATTACK_3: return 3;
        case RewardType::ATTACK_4: return 4;
        case RewardType::ATTACK_5: return 5;
        case RewardType::ATTACK_6: return 6;
        case RewardType::ATTACK_7: return 7;
        case RewardType::ATTACK_8: return 8;
        case RewardType::ATTACK_9: return 9;
        case RewardType::RANDOM_DICE_TILE: return 3;
        default: return 0;
    }
}

double StageBot::Worth(const StageMove& move, const InGameState& stage) const {
    const InGameUserModel& hero = *stage.InGameUser;
    const bool look = botKind == Kind::LOOKAHEAD;
    double worth = 0;
    for (RewardType reward : move.completes) worth += RewardWorth(reward, stage);
    const double hpWorth = std::max(0.15, ProjectedAttack(stage) / 100.0);
    switch (move.board) {
        case StageBoard::REINFORCE: worth += move.face - (look ? 2.5 : 0.0); break;
        case StageBoard::DUNGEON: {
            worth -= 20 * hpWorth;
            // Going down to the limit shuts the dungeon: a careful player keeps a step in hand.
            if (look && hero.Hp() - 20 <= 20) worth -= 3;
            break;
        }
        default: break;
    }
    if (look) {
        for (const auto& [reward, missing] : move.advances) worth += 0.5 * RewardWorth(reward, stage) / (missing + 1);
        // A high face is worth keeping for the track while coins wait for it.
        if (move.board != StageBoard::REINFORCE && hero.Credit() > 0 && SlotsLeft(stage) > 0)
            worth -= std::max(0, move.face - 3) * 0.6;
        // A pair spends two dice: it must pay for the second one.
        if (move.IsPair()) worth -= 0.8;
        // The adventure path is passed in order: a low step done with a low die opens the next ones.
        if (move.board == StageBoard::ADVENTURE) {
            const auto& path = stage.AdventureBoard->adventureSequnce;
            const int32_t need = path.at(static_cast<size_t>(move.tile)).value;
            worth += 0.6 - 0.3 * (move.face - need);
        }
    }
    return worth;
}

std::optional<size_t> StageBot::Choose(const std::vector<StageMove>& moves, const InGameState& stage) {
    if (moves.empty()) return std::nullopt;
    if (botKind == Kind::RANDOM) return std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random);
    // The best placement; among equals one picked at random (the first equal one for look-ahead's ties
    // would always favour the boards listed first).
    std::vector<size_t> best;
    double bestWorth = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const double worth = Worth(moves[i], stage);
        if (best.empty() || worth > bestWorth + 1e-9) {
            best = {i};
            bestWorth = worth;
        } else if (worth > bestWorth - 1e-9) {
            best.push_back(i);
        }
    }
    // A placement that costs more than it brings is left: the die stays for later and the roll goes on.
    // On the last roll a die left is a die lost, so only a real loss is refused.
    const bool lastRoll = stage.InGameUser->RemainingCount() == 0;
    const double floor = lastRoll ? -3.0 : (botKind == Kind::LOOKAHEAD ? -1.0 : 0.0);
    if (bestWorth < floor) return std::nullopt;
    if (best.size() == 1) return best.front();
    return best[std::uniform_int_distribution<size_t>(0, best.size() - 1)(random)];
}

}  // namespace App
