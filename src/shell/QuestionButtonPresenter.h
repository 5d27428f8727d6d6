#pragma once
// A "?" button: its click raises "OnToastEvent" with its string-table key, so the tip toast explains.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
}

namespace App {

class QuestionButtonPresenter : public Engine::Component {
public:
    static constexpr const char* EVENT_NAME = "OnToastEvent";

    std::string toastTextKey;
    // The button of the same object when the scene leaves it unset.
    Engine::Button* button = nullptr;

    // --- Input ---
    void OnClick();

protected:
    void OnEnable() override;
};

}  // namespace App
