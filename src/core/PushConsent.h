#pragma once
// The player's consent to push notifications, told to the notification service as the setting changes.
// The notification manager provides the implementation (Engine::Provided).

#include "engine/Provided.h"

namespace App {

class PushConsent : public Engine::Provided<PushConsent> {
public:
    virtual ~PushConsent() = default;
    virtual void Grant() = 0;
    virtual void Revoke() = 0;
};

}  // namespace App
