/*
 * Keeps scheduled notifications in memory and delivers them from a timer thread that sleeps until
 * the earliest delivery time. One mutex guards the list, the channels and the flags, which callers
 * and the timer share. Scheduling and cancelling signal the condition variable, so the thread
 * works out its sleep anew. DeliverDue does the delivery itself and can also be called directly
 * when no timer runs.
 */
#include "platform/DesktopNotificationService.h"

#include <algorithm>

#include "engine/Log.h"

namespace Platform {

DesktopNotificationService::DesktopNotificationService(std::shared_ptr<DesktopNotifier> notifier, bool runTimer)
    : notifier(std::move(notifier)) {
    if (runTimer) timer = std::thread([this] { RunTimer(); });
}

DesktopNotificationService::~DesktopNotificationService() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock so the timer cannot test the flag and then miss the signal.
        // Notifications not yet due are dropped; the join waits out a delivery in progress.
        stopping = true;
    }
    changed.notify_all();
    if (timer.joinable()) timer.join();
}

void DesktopNotificationService::Initialize(const std::vector<NotificationChannel>& list) {
    std::lock_guard lock(mutex);
    channels = list;
}

std::vector<NotificationChannel> DesktopNotificationService::Channels() const {
    std::lock_guard lock(mutex);
    return channels;
}

std::optional<LocalNotification> DesktopNotificationService::CreateNotification() { return LocalNotification{}; }

void DesktopNotificationService::Schedule(const LocalNotification& notification) {
    {
        std::lock_guard lock(mutex);
        LocalNotification entry = notification;
        // An id set by the caller is overwritten; ids run "1", "2" and so on.
        entry.id = std::to_string(nextId++);
        pending.push_back(std::move(entry));
    }
    changed.notify_all();
}

std::vector<LocalNotification> DesktopNotificationService::PendingNotifications() const {
    std::lock_guard lock(mutex);
    return pending;
}

void DesktopNotificationService::CancelAllScheduledNotifications() {
    {
        std::lock_guard lock(mutex);
        pending.clear();
    }
    changed.notify_all();
}

int DesktopNotificationService::DeliverDue(std::chrono::system_clock::time_point now) {
    std::vector<LocalNotification> due;
    {
        std::lock_guard lock(mutex);
        // Keeps the scheduling order on both sides: with delivery times 12, 9, 10 and now at 10,
        // the entries 9 and 10 are due and 12 stays.
        auto firstLater = std::stable_partition(pending.begin(), pending.end(),
                                                [&](const LocalNotification& n) { return n.deliveryTime <= now; });
        due.assign(pending.begin(), firstLater);
        pending.erase(pending.begin(), firstLater);
    }
    // Shown outside the lock, so a slow desktop does not hold up Schedule or a cancel.
    for (const LocalNotification& notification : due) {
        const std::string reason = notifier ? notifier->Show(notification.title, notification.body) : "no desktop notifier";
        if (reason.empty()) continue;
        std::lock_guard lock(mutex);
        if (unavailableLogged) continue;
        unavailableLogged = true;
        Engine::Log::Warning("[DesktopNotificationService] desktop notifications are unavailable, reminders stay silent: " +
                             reason);
    }
    return static_cast<int>(due.size());
}

void DesktopNotificationService::RunTimer() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (pending.empty()) {
            changed.wait(lock);
            continue;
        }
        // Copied out as a value, since the wait releases the lock and the list may change
        // meanwhile.
        const auto earliest = std::min_element(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
                                  return a.deliveryTime < b.deliveryTime;
                              })->deliveryTime;
        // Woken early by a new schedule or a cancel; the list is looked at again either way.
        if (changed.wait_until(lock, earliest) == std::cv_status::timeout) {
            // DeliverDue takes the same non-recursive mutex, so keeping it locked here would
            // deadlock.
            lock.unlock();
            DeliverDue(std::chrono::system_clock::now());
            lock.lock();
        }
    }
}

}  // namespace Platform
