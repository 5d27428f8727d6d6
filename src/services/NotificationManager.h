#pragma once
// The game's local notifications: the hearts-full reminder and the player's consent to them. The consent
// follows the settings' push toggle (AppState::IsPushActive).

#include "engine/SceneSingleton.h"

namespace App {

class NotificationManager : public SceneSingleton<NotificationManager> {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";

    // --- Data-privacy consent ---
    static void GrantDataPrivacyConsent();
    static void RevokeDataPrivacyConsent();
    static bool HasDataPrivacyConsent();

private:
    bool dataPrivacyConsent = false;
};

}  // namespace App
