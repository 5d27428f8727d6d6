#pragma once
// The players of the balance simulator, one decision at a time: given the placements the boards take now
// (StageMoves), pick one, or none to roll on. Every bot reads only what a player sees on the board page.
// - RANDOM places any legal selection on any tile that takes it, picked uniformly, until nothing fits.
// - GREEDY takes the placement that pays the most at once (rewards completed, attack from the reinforce
//   track, minus the dungeon's hit points) and rolls when nothing pays.
// - LOOKAHEAD also weighs what a placement prepares: rewards a tile brings closer, the faces worth
//   keeping for the reinforce track, the dungeon's x2 saved for when the track is filled, and hit
//   points kept above the dungeon's limit. The game's own AutoPlayer plays with it.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/sim/StageMoves.h"

namespace App {

class InGameState;

class StageBot {
public:
    enum class Kind { RANDOM, GREEDY, LOOKAHEAD };

    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);

    StageBot(Kind kind, uint64_t seed);

    Kind kind() const { return botKind; }
    // The index of the placement to make, or none to roll (or go to battle).
    std::optional<size_t> Choose(const std::vector<StageMove>& moves, const InGameState& stage);
    // What the bot thinks a placement is worth, in points of attack.
    double Worth(const StageMove& move, const InGameState& stage) const;

private:
    struct Reading;
    double Worth(const StageMove& move, const Reading& stage) const;
    double RewardWorth(RewardType reward, const Reading& stage) const;
    // The look-ahead bot's worth: the change of the hero's strength in the damage race (hit points
    // times attack to come over the cool time), plus what the tile prepares.
    double LookAheadWorth(const StageMove& move, const Reading& stage) const;

    Kind botKind;
    std::mt19937_64 random;
    // The placements worth the most in the decision under way.
    std::vector<size_t> bestMoves;
};

}  // namespace App
