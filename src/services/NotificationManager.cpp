#include "services/NotificationManager.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "config/MetaSettingModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/LocalNotificationService.h"
#include "platform/SystemClock.h"
#include "rx/Observable.h"

namespace App {

namespace {

std::chrono::system_clock::time_point LocalNow() {
    const auto* clock = Engine::Scene::Current().services().Get<Platform::Clock>();
    const int64_t seconds = clock ? clock->Now() : Platform::SystemClock().Now();
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

std::string DateTimeText(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

const std::vector<Platform::NotificationChannel>& NotificationManager::Channels() {
    static const std::vector<Platform::NotificationChannel> channels = {
        {ChannelId, "Default Game Channel", "Generic notifications"},
        {NewsChannelId, "News Channel", "News feed notifications"},
        {ReminderChannelId, "Reminder Channel", "Reminder notifications"},
    };
    return channels;
}

Platform::LocalNotificationService* NotificationManager::Service() {
    if (manager) return manager;
    return Engine::Scene::Current().services().Get<Platform::LocalNotificationService>();
}

void NotificationManager::SingletonAwakened() {
    if (auto* service = Service()) service->Initialize(Channels());
}

void NotificationManager::OnEnable() {
    auto* app = GlobalModel::AppState();
    if (!app) return;
    // Switching notifications off drops what is already scheduled, so no reminder outlives the switch.
    app->AsObservable()
        .Select([](AppState* state) { return state->IsPushActive(); })
        .DistinctUntilChanged()
        .Subscribe([this](bool active) {
            if (!active) CancelAll();
        })
        .AddTo(this);
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           std::chrono::system_clock::time_point deliveryTime,
                                           std::optional<int32_t> badgeNumber, bool reschedule,
                                           const std::optional<std::string>& channelId,
                                           const std::optional<std::string>& smallIcon,
                                           const std::optional<std::string>& largeIcon) {
    auto* service = Service();
    if (!service) return;
    auto notification = service->CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->body = body;
    notification->group = channelId && !channelId->empty() ? *channelId : ChannelId;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon.value_or("");
    notification->largeIcon = largeIcon.value_or("");
    if (badgeNumber) notification->badgeNumber = badgeNumber;
    notification->reschedule = reschedule;
    service->Schedule(*notification);
}

void NotificationManager::GetPendingLocalNotifications() {
    auto* service = Service();
    if (!service) return;
    for (const Platform::LocalNotification& pending : service->PendingNotifications()) {
        Engine::Log::Info("Notification request ID: " + pending.id);
        Engine::Log::Info("Notification title: " + pending.title);
        Engine::Log::Info("Notification body: " + pending.body);
    }
}

std::optional<int64_t> NotificationManager::SecondsUntilHeartsFull(int32_t heart, int64_t nextHeartTimeStamp,
                                                                   int64_t now, int64_t refreshTime,
                                                                   int32_t chargeCount) {
    if (nextHeartTimeStamp < 0 || heart >= UserState::MAX_HEART) return std::nullopt;
    const int64_t perCharge = std::max(chargeCount, 1);
    const int64_t missing = UserState::MAX_HEART - std::max(heart, 0);
    const int64_t charges = (missing + perCharge - 1) / perCharge;
    return nextHeartTimeStamp - now + refreshTime * (charges - 1);
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused) {
        ScheduleHeartReminder();
    } else {
        // Whatever the switch says now: a reminder from before it was turned off must not stay behind.
        CancelAll();
    }
}

void NotificationManager::ScheduleHeartReminder() {
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    if (!app || !user || !app->IsPushActive()) return;
    if (user->NextHeartTimeStamp() < 0) return;
    std::optional<int64_t> delay;
    try {
        delay = SecondsUntilHeartsFull(user->Heart(), user->NextHeartTimeStamp(), app->GetCurrentTimeStamp(),
                                       MetaSettingModel::GetHeartRefreshTime(), MetaSettingModel::GetHeartChargeCount());
    } catch (const std::logic_error& e) {
        Engine::Log::Warning(std::string("[NotificationManager] no reminder: ") + e.what());
        return;
    }
    if (!delay) return;
    const auto full = LocalNow() + std::chrono::seconds(*delay);
    SendNotification(StringTableModel::GetString(TITLE_KEY), StringTableModel::GetString(BODY_KEY), full, 0, false,
                     std::nullopt, std::nullopt, std::nullopt);
    Engine::Log::Info("[Delta Time] " + DateTimeText(full));
}

void NotificationManager::CancelAll() {
    if (auto* service = Service()) service->CancelAllScheduledNotifications();
}

}  // namespace App
