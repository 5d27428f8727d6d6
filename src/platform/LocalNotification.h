#pragma once
// One local notification: what it says, when it is delivered and how it is filed.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

struct LocalNotification {
    // Given by the service when the notification is scheduled.
    std::string id;
    std::string title;
    std::string body;
    // The channel it is filed under.
    std::string group;
    std::chrono::system_clock::time_point deliveryTime;
    std::optional<int32_t> badgeNumber;
    std::string smallIcon;
    std::string largeIcon;
    // Whether the service schedules it again after a restart of the device.
    bool reschedule = false;
};

}  // namespace Platform
