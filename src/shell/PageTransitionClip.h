#pragma once
// Stands in for the page animation's marked point: when the animator's integer "PageType" changes to
// one of `cuePages` (any page when empty), the clip raises `eventName` through the parameter setter
// beside it, as a page clip does, so the transition cover hears it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Engine {
class Animator;
}

namespace Mirel_Utils {
class AnimationPrameterSetter;
}

namespace App {

class PageTransitionClip : public Engine::Component {
public:
    static constexpr const char* PAGE_TYPE_KEY = "PageType";

    // The ones on the same object when the scene leaves them unset.
    Engine::Animator* animator = nullptr;
    Mirel_Utils::AnimationPrameterSetter* setter = nullptr;
    std::vector<int32_t> cuePages;
    std::string eventName = "Transition";

protected:
    void OnEnable() override;
    void Update() override;
    // A view that follows the game's state: quiet frames leave it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    std::optional<int32_t> shownPage;
};

}  // namespace App
