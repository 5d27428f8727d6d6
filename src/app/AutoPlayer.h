#pragma once
// The --autoplay bot: plays stages through the same clicks a player makes. On the splash page it taps
// to start, on the stage select it enters the focused world, on the board page it rolls and puts each
// die on the tile that takes it and pays the most, then rolls on until the battle; it starts the battle
// and takes the next stage after a victory (or retries after a defeat). Closes popups in its way.

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace App {

class HeadlessGame;

class AutoPlayer {
public:
    struct Result {
        int32_t stagesPlayed = 0;
        int32_t victories = 0;
        int32_t defeats = 0;
        int32_t clicks = 0;
        int64_t frames = 0;
    };

    AutoPlayer(HeadlessGame& game, std::ostream& out);

    // Also visits what a winning bot never sees, for the screenshot tour: the settings popup and the
    // shop (through the diamond popup, buying a good and a test diamond pack) once on the stage select, a give-up in the second battle (the defeat popup), and the heart popup once the
    // hearts run out.
    bool showEveryScreen = false;

    // Plays until the number of stages is over or maxFrames have passed. afterFrame runs after every
    // frame (the screenshot tour).
    Result Play(int32_t stages, int64_t maxFrames, const std::function<void()>& afterFrame = {});

    // One decision: the click the bot makes on the screen shown now; false when nothing could be done.
    bool Act();

private:
    bool Click(const std::string& path);
    bool ActOnBoard();
    bool ActOnShop();
    bool ActOnShopPopup(const std::string& name);
    bool PlaceBestDie();

    HeadlessGame& game;
    std::ostream& out;
    Result result;
    int32_t lastPage = -1;
    int32_t battlesSeen = 0;
    bool settingsVisited = false;
    bool inventoryVisited = false;
    // The tour's shop visit: 0 not begun, 1 diamond popup asked, 2 and on the shop's steps.
    int32_t shopStep = 0;
    // Tiles that refused a die although their fit test passed, until the next roll.
    std::set<std::string> refused;
};

}  // namespace App
