#pragma once
// Plays whole stage attempts on a running HeadlessGame with a StageBot, through the game's own rules: the
// enter button or the result popup's way into the next try, the boards' presenters for every placement,
// the roll button, the battle page's computed fight (skipped as the skip control does) and its victory or
// defeat routine. Deterministic: the game's random source is seeded for the board and again for the try.
//
// Game time passes in the game's own fixed frames; a game set up with time jumps passes over the quiet
// ones (the waits for the roll button's throttle, the board page coming in), with the same outcome.

#include <cstdint>
#include <ostream>

#include "app/sim/StageBot.h"
#include "app/sim/StageMoves.h"
#include "app/sim/StageRecord.h"

namespace App {

class HeadlessGame;
class BattleManagePresenter;

class StageSimulator {
public:
    // The game must have its configuration loaded.
    explicit StageSimulator(HeadlessGame& game);

    // A prepared save: the player stands before stage `stage` of world `world` (every world opened, the
    // tutorial done, hearts full), as if the stages before it had been won, on fresh boards drawn from
    // boardSeed. A prepared player arrives from a victory, so the winning bonus tile is paid.
    void Prepare(int32_t world, int32_t stage, uint64_t boardSeed);

    // One attempt at the player's current stage of the world, on the world's boards as they are now
    // (kept after a defeat, new after a victory), with the dice drawn from trySeed.
    StageRecord Play(StageBot& bot, int32_t world, uint64_t trySeed);

    // Hearts are refilled before every attempt; the attempts are counted instead.
    HeadlessGame& game() { return headless; }
    // Every placement and roll written here when set.
    std::ostream* trace = nullptr;

private:
    void Wait(double seconds);
    void Enter(int32_t world);
    BattleManagePresenter* Battle();

    HeadlessGame& headless;
    StageMoves moves;
    BattleManagePresenter* battle = nullptr;
};

}  // namespace App
