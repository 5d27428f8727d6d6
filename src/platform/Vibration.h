#pragma once
// The device's vibration motor, used as negative feedback. Injected through the scene's services
// (scene.services()); SilentVibration stands in when none is given.

#include <memory>

namespace Platform {

class Vibration {
public:
    virtual ~Vibration() = default;

    // One short vibration.
    virtual void Vibrate() = 0;

    // A new silent motor (a SilentVibration), the stand-in the game takes when the scene has none.
    static std::shared_ptr<Vibration> Silent();
};

}  // namespace Platform
