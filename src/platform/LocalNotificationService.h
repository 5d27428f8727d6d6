#pragma once
// The device's local notifications: channels registered once, notifications scheduled for a moment,
// the list of those not yet delivered, and cancelling them all.

#include <optional>
#include <vector>

#include "platform/LocalNotification.h"
#include "platform/NotificationChannel.h"

namespace Platform {

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // A blank notification to fill in; none when the service cannot make notifications.
    virtual std::optional<LocalNotification> CreateNotification() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual std::vector<LocalNotification> PendingNotifications() const = 0;
    virtual void CancelAllScheduledNotifications() = 0;
};

}  // namespace Platform
