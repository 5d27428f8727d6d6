/*
 * Each setter overwrites its matching public field and does nothing more, so readers see the last
 * value asked for, unchecked, even a zero or negative size.
 */
#include "platform/HeadlessScreenSettings.h"

namespace Platform {

void HeadlessScreenSettings::SetResolution(int32_t _width, int32_t _height, bool _fullScreen) {
    width = _width;
    height = _height;
    fullScreen = _fullScreen;
}

void HeadlessScreenSettings::SetNeverSleep(bool _neverSleep) { neverSleep = _neverSleep; }

void HeadlessScreenSettings::SetTargetFrameRate(int32_t framesPerSecond) { targetFrameRate = framesPerSecond; }

void HeadlessScreenSettings::SetMultiTouchEnabled(bool enabled) { multiTouchEnabled = enabled; }

}  // namespace Platform
