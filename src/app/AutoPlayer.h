#pragma once
// The --autoplay bot: plays stages through the same clicks a player makes. On the splash page it taps
// to start, on the stage select it enters the focused world, on the board page it plays as the
// simulator's look-ahead bot does (single dice and pairs on every board, the dungeon while its hit points
// allow and its x2 kept for a filled reinforce track), then rolls on until the battle; it starts the
// battle and takes the next stage after a victory (or retries after a defeat). Closes popups in its way.
// A battle counts once, when its result popup appears; asked for a heart it does not have, it stops.
// It looks at the screen every tenth of a second of game time (a new page after half a second); with
// time jumps it goes straight from one look to the next due thing, and past the looks that would find
// the screen the last one found, so a jumped run is the stepped run, look for look.

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace App {

class HeadlessGame;
class StageMoves;
class StageBot;

class AutoPlayer {
public:
    struct Result {
        int32_t stagesPlayed = 0;
        int32_t victories = 0;
        int32_t defeats = 0;
        int32_t clicks = 0;
        int64_t frames = 0;
        // The hearts ran out: the heart popup opened for an entry, a next stage or a retry.
        bool outOfHearts = false;
    };

    AutoPlayer(HeadlessGame& game, std::ostream& out);
    ~AutoPlayer();

    // Also visits what a winning bot never sees, for the screenshot tour: the settings popup and the
    // shop (through the diamond popup, buying a good and a test diamond pack) once on the stage select, a give-up in the second battle (the defeat popup), and the heart popup once the
    // hearts run out.
    bool showEveryScreen = false;

    // Plays until the number of stages is over, the hearts ran out or maxFrames have passed. afterFrame
    // runs after every frame (the screenshot tour).
    Result Play(int32_t stages, int64_t maxFrames, const std::function<void()>& afterFrame = {});

    // One decision: the click the bot makes on the screen shown now; false when nothing could be done.
    bool Act();

private:
    bool Click(const std::string& path);
    bool ActOnBoard();
    bool ActOnShop();
    bool ActOnShopPopup(const std::string& name);
    bool PlaceBestDie();
    // Counts the battle whose result popup is on show, once.
    void CountResult(bool victory);

    HeadlessGame& game;
    std::ostream& out;
    Result result;
    int32_t lastPage = -1;
    int32_t battlesSeen = 0;
    bool settingsVisited = false;
    bool inventoryVisited = false;
    // The tour's shop visit: 0 not begun, 1 diamond popup asked, 2 and on the shop's steps.
    int32_t shopStep = 0;
    // The battle of the result popup on show has been counted.
    bool resultCounted = false;
    // Placements the boards refused although their fit test passed, until the next roll.
    int32_t refusedSinceRoll = 0;
    std::unique_ptr<StageMoves> moves;
    std::unique_ptr<StageBot> bot;
};

}  // namespace App
