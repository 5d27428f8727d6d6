/*
 * Judges the end of an animation from a float parameter, one per layer, such as
 * "NormalizedTime_0".
 */
#include "shell/AnimatorExtension.h"

#include <stdexcept>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/TextFormat.h"

namespace Mirel_Utils {

bool AnimatorExtension::IsEnd(const Engine::Animator* animator, int layerIndex) {
    if (!animator) throw std::logic_error("[AnimatorExtension] IsEnd needs an animator");
    // An inactive object counts as ended, so a routine waiting for the end is not held up by it.
    if (!animator->gameObject().activeInHierarchy()) return true;
    return animator->GetFloat(NormalizedTimeParameter(layerIndex)) >= 1.0f;
}

std::string AnimatorExtension::NormalizedTimeParameter(int layerIndex) {
    return Engine::TextFormat::Format(kNormalizedTimeParameter, layerIndex);
}

}  // namespace Mirel_Utils
