#pragma once
// Stands in for the clip of a view that appears on a trigger, stays a while and goes: each new
// `showTrigger` raises the bool `shownParameter` and restarts the stay; `hideTrigger` or the end of the
// stay lowers it. The view's motion shows it while the bool holds. Runs in unscaled time, so the battle
// speed does not shorten a toast.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace Engine {
class Animator;
}

namespace App {

class TriggeredShowClip : public Engine::Component {
public:
    // The one on the same object when the scene leaves it unset.
    Engine::Animator* animator = nullptr;
    std::string showTrigger = "Trigger";
    // Empty: only the end of the stay hides the view.
    std::string hideTrigger;
    std::string shownParameter = "isShown";
    double holdSeconds = 2.5;

    // --- State ---
    bool IsShown() const { return shown; }

protected:
    void OnEnable() override;
    void Update() override;
    // The stay ends at a known moment: quiet frames before it leave nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
    double NextUpdateDue() const override;

private:
    int seenShows = 0;
    int seenHides = 0;
    // The animator's version after the last look; none before the first.
    std::optional<uint64_t> seenVersion;
    bool parameterSet = false;
    bool shown = false;
    // When the stay ends, in unscaled game time.
    double hideAt = 0;
};

}  // namespace App
