/*
 * Compares the interface scale with the one last applied and, when they differ, hands a resized
 * reference frame to the ScreenReflow of each root object that has one.
 */
#include "app/ReflowDirector.h"

#include "app/ScreenReflow.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace App {

void ReflowDirector::Update() {
    if (Engine::DisplaySettings::UiScalePercent(scene()) != applied) ApplyNow();
}

void ReflowDirector::ApplyNow() {
    applied = Engine::DisplaySettings::UiScalePercent(scene());
    // The frame shrinks as the scale grows: at 200 both sides halve.
    const float width = ScreenReflow::FULL_WIDTH * 100.0f / static_cast<float>(applied);
    const float frameHeight = ScreenReflow::FULL_HEIGHT * 100.0f / static_cast<float>(applied);
    for (const auto& root : scene().Root().children())
        if (auto* reflow = root->GetComponent<ScreenReflow>()) reflow->Apply(width, frameHeight);
}

}  // namespace App
