#include "shell/common/AutoFixImageRatio.h"

#include "engine/GameObject.h"

namespace Mirel_Utils {
namespace {

// The scene root stands for the whole 720x1280 reference layout.
Engine::Rect RectOf(const Engine::GameObject& object) {
    if (!object.parent()) return Engine::Rect{0, 0, 720, 1280};
    return object.rect.ComputeRect(RectOf(*object.parent()));
}

}  // namespace

void AutoFixImageRatio::Fix() {
    const float sw = spriteSize.x;
    const float sh = spriteSize.y;
    if (sw <= 0 || sh <= 0) return;
    Engine::GameObject& object = gameObject();
    Engine::RectTransform& rt = object.rect;
    const Engine::Rect parent = object.parent() ? RectOf(*object.parent()) : Engine::Rect{0, 0, 720, 1280};
    const float spanW = parent.width * (rt.anchorMax.x - rt.anchorMin.x);
    const float spanH = parent.height * (rt.anchorMax.y - rt.anchorMin.y);
    const float rw = spanW + rt.sizeDelta.x;
    const float rh = spanH + rt.sizeDelta.y;

    CriterionAxis axis = criterion;
    // sh / sw >= rh / rw, multiplied out so that a collapsed rectangle divides by nothing.
    if (axis == CriterionAxis::AUTO) axis = sh * rw >= rh * sw ? CriterionAxis::HEIGHT : CriterionAxis::WIDTH;
    if (axis == CriterionAxis::HEIGHT) {
        rt.sizeDelta.x = sw / sh * rh - spanW;
    } else {
        rt.sizeDelta.y = sh / sw * rw - spanH;
    }
}

void AutoFixImageRatio::Update() { Fix(); }

}  // namespace Mirel_Utils
