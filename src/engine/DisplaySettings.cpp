#include "engine/DisplaySettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Scene.h"

namespace Engine {
namespace {

// The run's scale from the command line, kept with the scene's services.
struct ScaleOverride {
    std::optional<int32_t> percent;
};

void StoreFlag(Scene& scene, const char* key, bool value) {
    // An absent preference reads as off: turning a flag off that was never on writes nothing.
    auto& prefs = scene.preferences();
    if (prefs.GetInt(key, 0) != (value ? 1 : 0)) prefs.SetInt(key, value ? 1 : 0);
}

}  // namespace

int32_t DisplaySettings::ClampScale(int32_t percent) {
    const int32_t clamped = std::clamp(percent, MIN_SCALE_PERCENT, MAX_SCALE_PERCENT);
    const int32_t steps = (clamped - MIN_SCALE_PERCENT + SCALE_STEP_PERCENT / 2) / SCALE_STEP_PERCENT;
    return MIN_SCALE_PERCENT + steps * SCALE_STEP_PERCENT;
}

std::optional<int32_t> DisplaySettings::ParseScale(const std::string& text) {
    std::string number = text;
    const bool percentSign = !number.empty() && number.back() == '%';
    if (percentSign) number.pop_back();
    if (number.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
    // A factor (1 .. 3) unless it carries a percent sign or is plainly a percentage.
    const double percent = (percentSign || value > 10) ? value : value * 100;
    if (percent < MIN_SCALE_PERCENT - 0.5 || percent > MAX_SCALE_PERCENT + 0.5) return std::nullopt;
    return ClampScale(static_cast<int32_t>(std::lround(percent)));
}

int32_t DisplaySettings::UiScalePercent(Scene& scene) {
    if (const auto* run = scene.services().Get<ScaleOverride>(); run && run->percent) return *run->percent;
    return ClampScale(scene.preferences().GetInt(UI_SCALE_KEY, MIN_SCALE_PERCENT));
}

void DisplaySettings::SetUiScalePercent(Scene& scene, int32_t percent) {
    scene.services().Remove<ScaleOverride>();
    const int32_t value = ClampScale(percent);
    auto& prefs = scene.preferences();
    if (prefs.GetInt(UI_SCALE_KEY, MIN_SCALE_PERCENT) != value) prefs.SetInt(UI_SCALE_KEY, value);
}

void DisplaySettings::StepUiScale(Scene& scene, int direction) {
    const int step = direction > 0 ? 1 : (direction < 0 ? -1 : 0);
    SetUiScalePercent(scene, UiScalePercent(scene) + step * SCALE_STEP_PERCENT);
}

void DisplaySettings::OverrideUiScale(Scene& scene, int32_t percent) {
    scene.services().GetOrCreate<ScaleOverride>().percent = ClampScale(percent);
}

namespace {

// A flag of the preferences, read again only when the store changed (every moving or coloured view asks
// each frame).
struct StoredFlag {
    std::string key;
    uint64_t stamp = 0;
    bool value = false;

    bool Read(const Preferences& prefs) {
        if (prefs.Stamp() != stamp) {
            value = prefs.GetInt(key, 0) == 1;
            stamp = prefs.Stamp();
        }
        return value;
    }
};

}  // namespace

bool DisplaySettings::HighContrast(Scene& scene) {
    thread_local StoredFlag flag{HIGH_CONTRAST_KEY};
    return flag.Read(scene.preferences());
}

void DisplaySettings::SetHighContrast(Scene& scene, bool value) { StoreFlag(scene, HIGH_CONTRAST_KEY, value); }

bool DisplaySettings::ReducedMotion(Scene& scene) {
    thread_local StoredFlag flag{REDUCED_MOTION_KEY};
    return flag.Read(scene.preferences());
}

void DisplaySettings::SetReducedMotion(Scene& scene, bool value) { StoreFlag(scene, REDUCED_MOTION_KEY, value); }

}  // namespace Engine
