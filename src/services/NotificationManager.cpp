/*
 * Holds the notification consent as a flag on the scene's manager, false at first; without a
 * manager a change is dropped and the consent reads as false.
 */
#include "services/NotificationManager.h"

#include "core/PushConsent.h"

namespace App {

namespace {

// The push setting of the stores reaches the consent through this.
class ManagerConsent final : public PushConsent {
public:
    void Grant() override { NotificationManager::GrantDataPrivacyConsent(); }
    void Revoke() override { NotificationManager::RevokeDataPrivacyConsent(); }
};

ManagerConsent managerConsent;
// The comma expression runs Provide during static initialisation; managerConsent stands above it
// so that it is constructed first.
const bool kConsentProvided = (PushConsent::Provide(managerConsent), true);

}  // namespace

void NotificationManager::GrantDataPrivacyConsent() {
    if (auto* self = Instance()) self->dataPrivacyConsent = true;
}

void NotificationManager::RevokeDataPrivacyConsent() {
    if (auto* self = Instance()) self->dataPrivacyConsent = false;
}

bool NotificationManager::HasDataPrivacyConsent() {
    auto* self = Instance();
    return self && self->dataPrivacyConsent;
}

}  // namespace App
