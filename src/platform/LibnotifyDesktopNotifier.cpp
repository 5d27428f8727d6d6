/*
 * Shows notifications through libnotify, which the first Show starts and the destructor shuts down
 * only if that start succeeded. A failed start is tried again at the next Show. The returned text
 * is empty on success and otherwise gives a reason.
 */
#include "platform/LibnotifyDesktopNotifier.h"

#include <libnotify/notify.h>

namespace Platform {

LibnotifyDesktopNotifier::LibnotifyDesktopNotifier(std::string appName) : appName(std::move(appName)) {}

LibnotifyDesktopNotifier::~LibnotifyDesktopNotifier() {
    if (initialised) notify_uninit();
}

std::string LibnotifyDesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (!initialised) {
        if (!notify_init(appName.c_str())) return "libnotify could not start";
        initialised = true;
    }
    NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), "dialog-information");
    if (!notification) return "libnotify could not make a notification";
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    std::string reason;
    if (!shown) reason = error && error->message ? error->message : "no notification server answered";
    // Both the error and the notification are owned here, and the message was copied into the
    // reason before its error is freed.
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(notification));
    return reason;
}

}  // namespace Platform
