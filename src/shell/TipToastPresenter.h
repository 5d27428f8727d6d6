#pragma once
// The short tip at the top of the screen: every "OnToastEvent" of the event bus shows the localised
// text of its payload (a string-table key) and replays the toast; a tap on it lets it go, and so does a
// change of page, so that a tip of one page never stands over the next.

#include <any>
#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Button;
class Label;
}  // namespace Engine

namespace App {

class TipToastPresenter : public Engine::Component {
public:
    static constexpr const char* TRIGGER_KEY = "Trigger";
    static constexpr const char* DISAPPEAR_KEY = "Disappear";
    static constexpr const char* EVENT_NAME = "OnToastEvent";
    static constexpr const char* SOUND_KEY = "SFX_REJECT";

    Engine::Label* textMesh = nullptr;
    Engine::Button* coverImage = nullptr;
    // The toast's animator; the one on the same object when the scene leaves it unset.
    Engine::Animator* animator = nullptr;

    // --- Display ---
    // A payload that is not a string-table key (not a string) is ignored.
    void ShowToast(const std::any& _payload);
    void HideToast();

protected:
    void OnEnable() override;

private:
    int64_t shownFrame = -1;
};

}  // namespace App
