#pragma once
// The equipped artifact's name above the inventory (and the artifact board); a tap explains artifacts
// in a toast.

#include <string>

#include "engine/Component.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App {

class ArtifactTitlePresenter : public Engine::Component {
public:
    static constexpr const char* EVENT_NAME = "OnToastEvent";

    Engine::Label* text = nullptr;
    Engine::Button* button = nullptr;
    std::string toastTextKey;

protected:
    void OnEnable() override;
};

}  // namespace App
