#pragma once
// The game's local notifications: the three channels, and the hearts-full reminder scheduled when the
// player leaves the game while hearts refill, cancelled as soon as the game is back in front. The
// reminder follows the settings' push switch (AppState::IsPushActive); switching it off also drops a
// reminder already scheduled.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SceneSingleton.h"
#include "platform/NotificationChannel.h"

namespace Platform {
class LocalNotificationService;
}

namespace App {

class NotificationManager : public SceneSingleton<NotificationManager> {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* TITLE_KEY = "TEXT_HEART_NOTI_TITLE";
    static constexpr const char* BODY_KEY = "TEXT_HEART_NOTI_BODY";

    // The client of the notification service; null takes the scene's.
    Platform::LocalNotificationService* manager = nullptr;

    static const std::vector<Platform::NotificationChannel>& Channels();

    // --- Notifications ---
    // Files it under channelId ("game_channel0" when none or empty); nothing without a service.
    void SendNotification(const std::string& title, const std::string& body,
                          std::chrono::system_clock::time_point deliveryTime, std::optional<int32_t> badgeNumber,
                          bool reschedule, const std::optional<std::string>& channelId,
                          const std::optional<std::string>& smallIcon, const std::optional<std::string>& largeIcon);
    // Logs id, title and body of every notification not yet delivered.
    void GetPendingLocalNotifications();

    // --- The hearts reminder ---
    // Seconds from now until the count reaches the maximum: the next charge arrives at
    // nextHeartTimeStamp, each later one a refresh time after the one before, and every charge brings
    // chargeCount hearts. None while no refill runs (full hearts, or nextHeartTimeStamp below 0).
    static std::optional<int64_t> SecondsUntilHeartsFull(int32_t heart, int64_t nextHeartTimeStamp, int64_t now,
                                                         int64_t refreshTime, int32_t chargeCount);
    // Leaving schedules the reminder (switch on, hearts refilling); coming back cancels every one.
    void OnApplicationPause(bool paused) override;

protected:
    void SingletonAwakened() override;
    void OnEnable() override;

private:
    Platform::LocalNotificationService* Service();
    void ScheduleHeartReminder();
    void CancelAll();
};

}  // namespace App
