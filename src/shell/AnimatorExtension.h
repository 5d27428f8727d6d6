#pragma once
// Whether an animator has finished what it plays, for routines that wait for an animation's end.

#include <string>

namespace Engine {
class Animator;
}

namespace Mirel_Utils {

class AnimatorExtension {
public:
    // The float parameter through which the front-end reports the normalised time of the current
    // state of a layer ({0} = the layer index).
    static constexpr const char* kNormalizedTimeParameter = "NormalizedTime_{0}";

    // --- Tests ---
    // True when the animator's object is not active in the scene, or when the current state of the
    // layer has reached its end (normalised time 1 or more). A null animator is a std::logic_error.
    static bool IsEnd(const Engine::Animator* animator, int layerIndex = 0);
    static std::string NormalizedTimeParameter(int layerIndex);
};

}  // namespace Mirel_Utils
