#pragma once
// The desktop's rewarded advert: while the sandbox advert service shows one, this overlay stands in for
// the video. The reward can be claimed once the "video" has run for a few seconds; skipping closes it
// without a reward, as closing a real advert early does.

#include <memory>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace Platform {
class SandboxAdService;
}

namespace App {

class SandboxAdOverlay : public Engine::Component {
public:
    static constexpr double WATCH_SECONDS = 3.0;

    Engine::Animator* animator = nullptr;  // "isOpened" while an advert is shown
    Engine::Button* claimButton = nullptr;
    Engine::Label* claimText = nullptr;
    Engine::Button* skipButton = nullptr;
    Engine::Button* dismissButton = nullptr;  // the shade around the card: skips as well

protected:
    void OnEnable() override;
    void Update() override;
    // An advert being watched counts down every frame.
    bool UpdateNeedsEveryFrame() const override;

private:
    // Found when the overlay wakes; none when the game shows adverts of another kind.
    std::shared_ptr<Platform::SandboxAdService> service;
    double watchedSeconds = 0;
    int shownCountdown = -1;
    bool shown = false;
};

}  // namespace App
