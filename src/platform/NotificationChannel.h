#pragma once
// A group that local notifications are filed under, as the player's notification settings list them.

#include <string>

namespace Platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

}  // namespace Platform
