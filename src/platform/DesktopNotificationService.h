#pragma once
// The desktop's local notifications: a list of scheduled notifications and a timer thread that puts
// each on the desktop (DesktopNotifier) when its delivery time comes, whether the game is shown,
// backgrounded or minimised. Without a notification server the reminders are dropped quietly, with
// one log line for the whole run.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/DesktopNotifier.h"
#include "platform/LocalNotificationService.h"

namespace Platform {

class DesktopNotificationService : public LocalNotificationService {
public:
    // runTimer false: nothing is delivered unless DeliverDue is called (tests).
    explicit DesktopNotificationService(std::shared_ptr<DesktopNotifier> notifier, bool runTimer = true);
    ~DesktopNotificationService() override;
    DesktopNotificationService(const DesktopNotificationService&) = delete;
    DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    std::optional<LocalNotification> CreateNotification() override;
    void Schedule(const LocalNotification& notification) override;
    std::vector<LocalNotification> PendingNotifications() const override;
    void CancelAllScheduledNotifications() override;

    // --- Delivery ---
    // Shows and removes every notification due at `now`; returns how many were due.
    int DeliverDue(std::chrono::system_clock::time_point now);
    std::vector<NotificationChannel> Channels() const;

private:
    void RunTimer();

    std::shared_ptr<DesktopNotifier> notifier;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending;
    int64_t nextId = 1;
    bool unavailableLogged = false;
    bool stopping = false;
    std::thread timer;
};

}  // namespace Platform
