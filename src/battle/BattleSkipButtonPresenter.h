#pragma once
// The skip control: locked for the first 5 seconds of a battle while its label counts down, then a
// click asks the battle presenter to jump to the result. Once the battle has ended (played out, skipped
// or given up) the countdown stops and the control stays locked on its plain label.

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace App {

class BattleManageModel;
class BattleManagePresenter;

class BattleSkipButtonPresenter : public Engine::Component {
public:
    static constexpr double LOCK_SECONDS = 5;

    Engine::Button* button = nullptr;
    Engine::Image* buttonCap = nullptr;
    Engine::Image* buttonBody = nullptr;
    Engine::Label* textMesh = nullptr;
    BattleManageModel* model = nullptr;
    // The battle whose end locks the control; without one the control only counts down.
    const BattleManagePresenter* battle = nullptr;
    std::string colorTemplate;
    // The countdown text ({0}: seconds) and the text once skipping is allowed.
    std::string stringTableKey;
    std::string stringTableKey2;

    // --- State ---
    bool IsLockedByEnd() const { return lockedByEnd; }

protected:
    void OnEnable() override;
    void Update() override;
    // Only follows the battle's end: an end not followed yet needs the next frame.
    bool UpdateNeedsEveryFrame() const override;

private:
    void LockForEnd();

    bool lockedByEnd = false;
    Engine::Routine Countdown();
    Engine::Routine Unlock();
};

}  // namespace App
