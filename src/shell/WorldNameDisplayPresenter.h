#pragma once
// The stage-select page's name of the focused world, replayed with "Appear" whenever the name shown
// changes.

#include <optional>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Animator;
class Label;
}  // namespace Engine

namespace App {

class WorldNameDisplayPresenter : public Engine::Component {
public:
    static constexpr const char* APPEAR_TRIGGER = "Appear";

    Engine::Label* textMesh = nullptr;
    Engine::Animator* animator = nullptr;

protected:
    void OnEnable() override;

private:
    std::optional<std::string> shownName;
};

}  // namespace App
