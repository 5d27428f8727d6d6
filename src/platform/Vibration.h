#pragma once
// The device's vibration motor, used as negative feedback. Injected through the scene's services
// (scene.services()); SilentVibration stands in when none is given.

namespace Platform {

class Vibration {
public:
    virtual ~Vibration() = default;

    // One short vibration.
    virtual void Vibrate() = 0;
};

}  // namespace Platform
