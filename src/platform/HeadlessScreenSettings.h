#pragma once
// Screen settings with no screen behind them: they keep the last values asked for, for the headless
// runner and for tests.

#include <cstdint>

#include "platform/ScreenSettings.h"

namespace Platform {

class HeadlessScreenSettings : public ScreenSettings {
public:
    int32_t width = 0;
    int32_t height = 0;
    bool fullScreen = false;
    bool neverSleep = false;
    int32_t targetFrameRate = 0;
    bool multiTouchEnabled = true;

    // --- Screen ---
    void SetResolution(int32_t width, int32_t height, bool fullScreen) override;
    void SetNeverSleep(bool neverSleep) override;
    void SetTargetFrameRate(int32_t framesPerSecond) override;
    void SetMultiTouchEnabled(bool enabled) override;
};

}  // namespace Platform
