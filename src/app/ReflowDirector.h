#pragma once
// Lays every screen out again when the interface scale changes (the settings' "Text Size", Ctrl+plus,
// --ui-scale): at scale s the screens take a reference width of 720/s, so their texts and icons grow by
// s in the same window while nothing reaches past its sides. Only the layout changes: the pages keep
// their state (a stage in progress, an open popup). At 100% every screen is exactly as built.

#include <cstdint>

#include "engine/Component.h"

namespace App {

class ReflowDirector : public Engine::Component {
public:
    // The screens laid out for the scale in effect now (done by itself each frame the scale differs).
    void ApplyNow();
    int32_t AppliedPercent() const { return applied; }

protected:
    void Update() override;
    // Follows the stored scale: a quiet frame leaves it nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }

private:
    int32_t applied = 100;
};

}  // namespace App
