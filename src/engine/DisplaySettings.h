#pragma once
// How the player wants the screen drawn: the interface scale (100% to 300%), high contrast and reduced
// motion. Kept in the device preferences beside the sound toggles ("UI_SCALE" in percent,
// "HIGH_CONTRAST" and "REDUCED_MOTION" as 1 or 0); a run may take another scale (--ui-scale) without
// storing it. Only views read these: no rule, save or random draw depends on them.

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

class Scene;

class DisplaySettings {
public:
    static constexpr const char* UI_SCALE_KEY = "UI_SCALE";
    static constexpr const char* HIGH_CONTRAST_KEY = "HIGH_CONTRAST";
    static constexpr const char* REDUCED_MOTION_KEY = "REDUCED_MOTION";
    static constexpr int32_t MIN_SCALE_PERCENT = 100;
    static constexpr int32_t MAX_SCALE_PERCENT = 300;
    static constexpr int32_t SCALE_STEP_PERCENT = 25;

    // --- Interface scale ---
    // The scale in effect, in percent: the run's override, else the stored one, else 100.
    static int32_t UiScalePercent(Scene& scene);
    static float UiScale(Scene& scene) { return static_cast<float>(UiScalePercent(scene)) / 100.0f; }
    // Stores the scale (brought into 100..300 on the 25% steps) and drops the run's override.
    static void SetUiScalePercent(Scene& scene, int32_t percent);
    // One step up (+1) or down (-1) from the scale in effect; stored.
    static void StepUiScale(Scene& scene, int direction);
    // For this run only, not stored.
    static void OverrideUiScale(Scene& scene, int32_t percent);
    // Brought into 100..300 and onto the nearest 25% step.
    static int32_t ClampScale(int32_t percent);
    // "2", "2.5", "250", "250%" -> 250; nothing for a text that is no scale or lies outside 100..300%.
    static std::optional<int32_t> ParseScale(const std::string& text);

    // --- Contrast and motion ---
    static bool HighContrast(Scene& scene);
    static void SetHighContrast(Scene& scene, bool value);
    static bool ReducedMotion(Scene& scene);
    static void SetReducedMotion(Scene& scene, bool value);
};

}  // namespace Engine
