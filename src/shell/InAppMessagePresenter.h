#pragma once
// Shows the due in-app messages one card after another when AppState::IsIAMOpened turns on (the splash
// page sets it as the player enters the game): picture, title and button of each; a tap on the button
// counts the showing and moves on. After the last card the overlay hides and IsIAMOpened goes back to
// false. A picture that cannot be had leaves a blank white frame; the card still waits for its tap.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Label;
class RawImage;
}  // namespace Engine

namespace App {

class AppState;
struct InAppMessageInfo;

class InAppMessagePresenter : public Engine::Component {
public:
    static constexpr const char* SOUND_KEY = "SFX_COMMON_BUTTON";

    // --- Scene ---
    Engine::GameObject* anchor = nullptr;
    // Optional: its bool "isOpened" follows the anchor, for the card's entrance.
    Engine::Animator* animator = nullptr;
    Engine::Label* textTitle = nullptr;
    Engine::Label* textButton = nullptr;
    Engine::RawImage* webImage = nullptr;
    Engine::Button* trigger = nullptr;

    // --- State ---
    std::optional<Engine::RoutineId> seq;
    // The message on show; none between cards.
    std::optional<std::string> shownId;

    // Asks the picture downloader for every message's picture, so the cards find them ready.
    static void PrefetchPictures();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(AppState& state);
    Engine::Routine CardSequence();
    void ShowAnchor(bool shown);
    void ShowCard(const InAppMessageInfo& info);

    bool running = false;
    int64_t triggerClicks = 0;
    // Bumped for each card, so a picture arriving after its card was left is dropped.
    int64_t cardNumber = 0;
    // Picture callbacks hold it weakly: one that arrives after the presenter is gone is dropped.
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);
};

}  // namespace App
