#include "app/sim/StageBot.h"

#include <algorithm>

#include "core/InGameState.h"
#include "platform/RemoteConfigAccess.h"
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

// The hero's seconds between attacks at a level, as the battle takes them (the last entry past the end).
// The list is read once per stage.
thread_local std::vector<double> cooltimes;
double Cooltime(double level) {
    if (cooltimes.empty()) return 2.0;
    const auto at = std::min(cooltimes.size() - 1, static_cast<size_t>(std::max(0.0, level)));
    return std::max(0.1, cooltimes[at]);
}
void ReadCooltimes() {
    try {
        cooltimes = Mirel_Utils::RemoteConfigAccess::GetList<double>("HERO_COOLTIME_LIST");
    } catch (const std::exception&) {
        cooltimes.clear();
    }
}

// What the look-ahead bot foresees of the hero at the battle: hit points, attack, level, and what is
// still to come (coins that can fill a slot, rolls and dice to spend).
struct Outlook {
    double hp, attack, coins, level, rolls, dice;
    int32_t slots;

    static Outlook Of(const InGameState& stage) {
        const InGameUserModel& hero = *stage.InGameUser;
        return {static_cast<double>(hero.Hp()), static_cast<double>(hero.Attack()), static_cast<double>(hero.Credit()),
                static_cast<double>(hero.Level()), static_cast<double>(hero.RemainingCount()), 0, SlotsLeft(stage)};
    }
    void Pay(RewardType reward) {
        const int32_t n = static_cast<int32_t>(reward);
        if (reward == RewardType::LEVEL_UP_1) level += 1;
        else if (reward == RewardType::LEVEL_UP_2) level += 2;
        else if (reward == RewardType::COIN_1) coins += 1;
        else if (reward == RewardType::COIN_2) coins += 2;
        else if (reward == RewardType::CHANCE_1) rolls += 1;
        else if (reward == RewardType::DICE_GET_JOCKER) dice += 1.5;
        else if (reward == RewardType::DICE_GET_FULL) dice += 4;
        else if (n >= 40 && n <= 48) dice += 1;
        else if (reward == RewardType::HEART_1) hp = std::min(100.0, hp + 50);
        else if (reward == RewardType::HEART_2) hp = std::min(100.0, hp + 100);
        else if (reward == RewardType::ATTACK_MULTI) attack *= 2;
        else if (n >= 71 && n <= 79) attack += n - 70;
        else if (reward == RewardType::RANDOM_DICE_TILE) dice += 1;
    }
    // The hero's strength in the damage race: what it lasts times what it deals per second.
    double Strength() const {
        const double usable = std::min(coins, static_cast<double>(slots));
        const double reach = attack + 4.5 * std::max(0.0, usable) + 3.0 * rolls + 1.2 * dice;
        return std::max(hp, 1.0) * std::max(reach, 1.0) / Cooltime(level);
    }
};

}  // namespace

// What a decision reads off the stage, once for all the placements it weighs (the stage does not change
// while they are weighed).
struct StageBot::Reading {
    const InGameState& stage;
    int32_t hp, attack, credit, remaining;
    int32_t slotsLeft;
    double projectedAttack;
    Outlook before;
    double beforeStrength;
    double unit;  // a point of attack at the hero's present hit points and pace

    explicit Reading(const InGameState& s)
        : stage(s),
          hp(s.InGameUser->Hp()),
          attack(s.InGameUser->Attack()),
          credit(s.InGameUser->Credit()),
          remaining(s.InGameUser->RemainingCount()),
          slotsLeft(SlotsLeft(s)),
          projectedAttack(ProjectedAttack(s)),
          before(Outlook::Of(s)),
          beforeStrength(before.Strength()),
          unit(std::max(before.hp, 1.0) / Cooltime(before.level)) {}
};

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

double StageBot::RewardWorth(RewardType reward, const Reading& stage) const {
    const bool look = botKind == Kind::LOOKAHEAD;
    // A hit point is worth what it adds to the damage race: the hero's strength grows with hp x attack.
    const double hpWorth = std::max(0.15, stage.projectedAttack / 100.0);
    const double coin = (stage.slotsLeft > stage.credit) ? kCoinWorth : 0.3;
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
        case RewardType::HEART_1: return std::min(50, 100 - stage.hp) * hpWorth + (look ? 2 : 0);
        case RewardType::HEART_2: return std::min(100, 100 - stage.hp) * hpWorth + (look ? 2 : 0);
        case RewardType::DIAMOND_1: return 0.5;
        case RewardType::ATTACK_MULTI: {
            if (!look) return stage.attack;
            // Worth the most once the track is done: taken early it doubles little.
            const bool trackDone = stage.slotsLeft == 0 || stage.credit == 0;
            const bool lastChance = stage.remaining == 0;
            return (trackDone || lastChance) ? stage.attack + 2.0 : 0.35 * stage.projectedAttack;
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
    return Worth(move, Reading(stage));
}

double StageBot::Worth(const StageMove& move, const Reading& stage) const {
    if (botKind == Kind::LOOKAHEAD) return LookAheadWorth(move, stage);
    double worth = 0;
    for (RewardType reward : move.completes) worth += RewardWorth(reward, stage);
    const double hpWorth = std::max(0.15, stage.projectedAttack / 100.0);
    if (move.board == StageBoard::REINFORCE) worth += move.face;
    if (move.board == StageBoard::DUNGEON) worth -= 20 * hpWorth;
    if (move.coinCost > 0) worth -= move.coinCost * ((stage.slotsLeft > 0) ? kCoinWorth : 0.3);
    return worth;
}

double StageBot::LookAheadWorth(const StageMove& move, const Reading& stage) const {
    const Outlook& before = stage.before;
    Outlook after = before;
    if (move.board == StageBoard::REINFORCE) {
        after.attack += move.face;
        after.coins -= 1;
        after.slots -= 1;
    }
    if (move.board == StageBoard::DUNGEON) after.hp -= 20;
    after.coins -= move.coinCost;
    bool doubles = false;
    for (RewardType reward : move.completes) {
        after.Pay(reward);
        doubles = doubles || reward == RewardType::ATTACK_MULTI;
    }
    // In points of attack at the hero's present hit points and pace.
    const double unit = stage.unit;
    double worth = (after.Strength() - stage.beforeStrength) / unit;
    // The x2 doubles the attack of its moment: taken while coins still wait for the track, it leaves
    // their attack undoubled.
    if (doubles && before.rolls > 0) worth -= 4.5 * std::min(after.coins, static_cast<double>(after.slots));
    // What the tile prepares: rewards it brings closer, at a share of their worth.
    for (const auto& [reward, missing] : move.advances) {
        Outlook closer = after;
        closer.Pay(reward);
        worth += 0.5 * (closer.Strength() - after.Strength()) / unit / (missing + 1);
    }
    // A high face is worth keeping for the track while coins wait for it.
    if (move.board != StageBoard::REINFORCE && stage.credit > 0 && stage.slotsLeft > 0)
        worth -= std::max(0, move.face - 3) * 0.6;
    // A pair spends two dice: it must pay for the second one.
    if (move.IsPair()) worth -= 0.8;
    // The adventure path is passed in order: a low step done with a low die opens the next ones.
    if (move.board == StageBoard::ADVENTURE) {
        const int32_t need = stage.stage.AdventureBoard->adventureSequnce.at(static_cast<size_t>(move.tile)).value;
        worth += 0.6 - 0.3 * (move.face - need);
    }
    return worth;
}

std::optional<size_t> StageBot::Choose(const std::vector<StageMove>& moves, const InGameState& stage) {
    if (moves.empty()) return std::nullopt;
    if (cooltimes.empty()) ReadCooltimes();
    if (botKind == Kind::RANDOM) return std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random);
    // The best placement; among equals one picked at random (the first equal one for look-ahead's ties
    // would always favour the boards listed first).
    const Reading reading(stage);
    std::vector<size_t>& best = bestMoves;
    best.clear();
    double bestWorth = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const double worth = Worth(moves[i], reading);
        if (best.empty() || worth > bestWorth + 1e-9) {
            best.clear();
            best.push_back(i);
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
