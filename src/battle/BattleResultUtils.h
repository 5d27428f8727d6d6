#pragma once
// What the two result popups share: entering the focused world's current stage again (the next stage
// after a victory, the same one after a defeat), or going back to the stage-select page.

namespace App {

class BattleResultUtils {
public:
    BattleResultUtils() = delete;

    // --- Leaving the battle page ---
    // With a heart: spends it, counts the try and opens the board page on the world's current stage
    // (reporting the next-stage click first when isNextStage). Without: vibrates and opens the heart
    // popup. Nothing happens once the battle page has been left, so a second click in the same frame
    // cannot spend a second heart. True when the stage was entered.
    static bool EnterStage(bool isNextStage);
    // Back to the stage-select page (reporting the back-to-main click first when isFromVictory); false
    // (and nothing done) once the battle page has been left.
    static bool BackToLobby(bool isFromVictory);
};

}  // namespace App
