#pragma once
// The desktop's store-rating dialog: shows the dialog the in-game rating service holds, with its texts,
// and hands the player's choice back to it. A request made in the middle of play (after a won battle)
// waits until the player has been on the stage-select page with no popup for a moment.

#include <memory>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace Platform {
class InGameRatingDialog;
}

namespace App {

class RatingDialogOverlay : public Engine::Component {
public:
    static constexpr double CALM_DELAY_SECONDS = 0.6;

    Engine::Animator* animator = nullptr;  // "isOpened" while the dialog is shown
    Engine::Label* titleText = nullptr;
    Engine::Label* messageText = nullptr;
    Engine::Button* rateButton = nullptr;
    Engine::Button* postponeButton = nullptr;
    Engine::Button* refuseButton = nullptr;
    Engine::Button* dismissButton = nullptr;  // the shade around the card: asks again later

protected:
    void OnEnable() override;
    void Update() override;
    // A request waiting on a calm screen is due when the calm has lasted long enough.
    bool UpdateNeedsEveryFrame() const override;
    double NextUpdateDue() const override;

private:
    bool IsCalmScreen() const;

    // Found when the overlay wakes; none when the game rates through another dialog.
    std::shared_ptr<Platform::InGameRatingDialog> dialog;
    bool shown = false;
    // While a request waits on a calm screen: the unscaled time at which it shows; -1 when not calm.
    double calmUntil = -1;
};

}  // namespace App
