#pragma once
// Puts one notification on the desktop now. Returns the reason when the desktop would not show it (no
// notification server, no session bus); empty when it was shown.

#include <string>

namespace Platform {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    virtual std::string Show(const std::string& title, const std::string& body) = 0;
};

}  // namespace Platform
