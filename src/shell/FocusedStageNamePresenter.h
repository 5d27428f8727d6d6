#pragma once
// The stage-select page's stage line for the focused world ("Stage 4"), replayed with "Appear" when the
// focus moves and rewritten whenever the world's stage count changes, and the lock panel telling what opens
// a locked world.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Animator;
class GameObject;
class Label;
}  // namespace Engine

namespace App {

class FocusedStageNamePresenter : public Engine::Component {
public:
    static constexpr const char* Appear = "Appear";
    static constexpr const char* STAGE_TEXT_KEY = "STAGE_SELECT_TEXT_STAGE";
    static constexpr const char* LOCK_TITLE_KEY = "TEXT_LOCKED_WORLD_DESCRIPTION_TITLE";
    static constexpr const char* LOCK_LINE_KEY = "TEXT_LOCKED_WORLD_DESCRIPTION";
    static constexpr const char* LOCK_LAST_LINE_KEY = "TEXT_LOCKED_WORLD_DESCRIPTION_END";

    Engine::Label* textMesh = nullptr;
    Engine::GameObject* lockObj = nullptr;
    Engine::Label* lockTexttMesh = nullptr;
    Engine::Animator* animator = nullptr;

    // --- Texts ---
    // The world's stage count in the save (0 for a world the save does not list).
    static int32_t StageCount(int32_t _world);
    // The localised stage line of the world's current stage.
    static std::string StageText(int32_t _world);
    // The localised description of what opens the world: the title, then one line per condition.
    static std::string LockDescription(int32_t _world);

protected:
    void OnEnable() override;

private:
    void ShowStage(int32_t _world);
    void ShowLock(int32_t _world);

    std::optional<int32_t> shownWorld;
    int32_t shownStageCount = 0;
    std::optional<std::string> shownTable;
};

}  // namespace App
