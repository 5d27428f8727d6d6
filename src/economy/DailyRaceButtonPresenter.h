#pragma once
// The daily race button of the stage-select page: keeps the race renewed at local midnight, shows the
// time left in today's race, opens the race popup on a click, and by itself half a second after the
// page shows following a victory (and at the first showing after start-up) while the race still has
// steps to climb.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App {

class DailyRaceButtonPresenter : public Engine::Component {
public:
    static constexpr double AUTO_OPEN_DELAY_SECONDS = 0.5;

    Engine::Button* button = nullptr;
    Engine::Label* timerText = nullptr;

    // Renews a race begun before today (saving the user document) or never begun (without a save).
    static void RenewIfNeeded();
    static void OpenPopup();

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    void OpenIfTriggered();
    Engine::Routine OpenLater();

    std::string format;
    // The remaining time shown, made again only when the second, the race's day or the format changes.
    int64_t shownNow = -1;
    int64_t shownEnd = -1;
    bool pageShown = false;
};

}  // namespace App
