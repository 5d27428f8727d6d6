#include "services/NotificationManager.h"

namespace App {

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
