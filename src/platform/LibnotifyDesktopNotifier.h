#pragma once
// Desktop notifications through libnotify (the freedesktop notification service on the session bus).

#include <string>

#include "platform/DesktopNotifier.h"

namespace Platform {

class LibnotifyDesktopNotifier : public DesktopNotifier {
public:
    explicit LibnotifyDesktopNotifier(std::string appName);
    ~LibnotifyDesktopNotifier() override;

    std::string Show(const std::string& title, const std::string& body) override;

private:
    std::string appName;
    bool initialised = false;
};

}  // namespace Platform
