#pragma once
// The tutorial overlay of the board page: a fixed series of hints, each cutting a hole around one part
// of the screen and showing a localised text above or below it. Only the hole takes the pointer: a tap
// there moves on to the next hint, a tap anywhere else does nothing, and nothing of the page below
// reacts while the overlay is up. AppState::IsTutorialOpened is the one switch: turning it on starts
// the series from the beginning (at the next stage when it is turned on elsewhere), turning it off
// closes the overlay. It opens by itself a second after the very first stage (world 0, stage 0)
// begins, unless the player skipped it once ("IS_TUTORIAL_SKIPED").

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "shell/MappedTutorialStateAttribute.h"
#include "shell/TutorialState.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class HighlightCutout;
class Label;
}  // namespace Engine

namespace App {

class AppState;

class TutorialPresenter : public Engine::Component {
public:
    static constexpr const char* SKIP_PREFERENCE_KEY = "IS_TUTORIAL_SKIPED";
    static constexpr const char* TEXT_KEY_PREFIX = "TEXT_TUTORIAL_SEQ_";
    static constexpr const char* SOUND_KEY = "SFX_COMMON_BUTTON";
    static constexpr double AUTO_OPEN_DELAY_SECONDS = 1.0;
    // Animator parameters.
    static constexpr const char* IsActive = "isActive";
    static constexpr const char* IsFirst = "isFirst";
    static constexpr const char* IsUpper = "isUpper";
    static constexpr const char* FirstTrigger = "FirstTrigger";

    // One operation marked with the state it carries out.
    struct MarkedMethod {
        MappedTutorialStateAttribute mark;
        void (TutorialPresenter::*operation)();
    };
    static const std::vector<MarkedMethod>& MarkedMethods();

    // --- Scene ---
    Engine::HighlightCutout* unmask = nullptr;
    Engine::Button* trigger = nullptr;
    Engine::Button* skipTrigger = nullptr;
    Engine::Label* text = nullptr;
    Engine::Animator* animator = nullptr;
    // Per step: what to highlight, how many hints, and whether the text sits above the highlight.
    std::vector<Engine::GameObject*> targetRectList;
    std::vector<int32_t> dataList;
    std::vector<bool> dataPositionList;

    // --- State ---
    std::map<TutorialState, std::function<void()>> _mappedMethods;
    std::optional<Engine::RoutineId> _routine;
    // The (step, hint) on show; none while no hint is.
    std::optional<std::pair<int32_t, int32_t>> shownHint;

    // The hints in order: every step's hints, steps of no hint left out.
    static std::vector<std::pair<int32_t, int32_t>> HintList(const std::vector<int32_t>& dataList);
    static std::string TextKey(int32_t step, int32_t hint);
    // Whether an object shows nothing on screen: inactive, or no picture, text or button in it.
    static bool ShowsNothing(const Engine::GameObject& target);

    // --- Input ---
    void OnSkip();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(const AppState& state);
    void OnStateInActive();
    void OnStateActive();
    void StopSequence();
    Engine::Routine HintSequence();
    Engine::Routine AutoOpen();

    bool opened = false;
    bool running = false;
    int64_t triggerClicks = 0;
};

}  // namespace App
