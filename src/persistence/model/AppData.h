#pragma once
// The device's own settings of the game, kept beside the saves (in the preferences, never in the
// player's documents): music, sound effects and push notifications switched on or off.

namespace Core {

struct AppData {
    bool IsBgmActive = true;
    bool IsSfxActive = true;
    bool IsPushActive = true;
};

}  // namespace Core
