#include "app/GameServices.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/AdService.h"
#include "platform/AnalyticsSink.h"
#include "platform/AudioDevice.h"
#include "platform/AuthService.h"
#include "platform/Clock.h"
#include "platform/DesktopNotificationService.h"
#include "platform/DocumentDatabase.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "platform/FileRemoteConfigFallback.h"
#include "platform/HeadlessScreenSettings.h"
#include "platform/HttplibHttpClient.h"
#include "platform/HttpRemoteConfigService.h"
#include "platform/InGameNativeDialog.h"
#include "platform/InGameRatingDialog.h"
#include "platform/JsonLinesAnalyticsSink.h"
#include "platform/LibnotifyDesktopNotifier.h"
#include "platform/LinkOpener.h"
#include "platform/LocalAuthService.h"
#include "platform/MemoryAuthService.h"
#include "platform/MemoryDocumentDatabase.h"
#include "platform/RatingDialog.h"
#include "platform/RemoteConfigService.h"
#include "platform/RemoteSyncDocumentDatabase.h"
#include "platform/SandboxAdService.h"
#include "platform/SandboxStore.h"
#include "platform/Store.h"
#include "platform/ServerTimeClient.h"
#include "platform/SilentAudioDevice.h"
#include "platform/SqliteDocumentDatabase.h"
#include "platform/SystemClock.h"
#include "platform/TrackedHttpClient.h"
#include "platform/XdgLinkOpener.h"

namespace App {

bool GameServices::IsHttpUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

void GameServices::Install(Engine::Scene& scene, const LaunchOptions& options, const std::filesystem::path& dataDir,
                           const std::filesystem::path& contentDir) {
    auto& services = scene.services();
    if (options.seed) scene.random().Seed(*options.seed);
    if (!dataDir.empty()) scene.SetPreferences(std::make_unique<Engine::Preferences>(dataDir / "preferences.json"));
    services.Set<Platform::Clock>(std::make_shared<Platform::SystemClock>());
    if (!services.Get<Platform::AudioDevice>())
        services.Set<Platform::AudioDevice>(std::make_shared<Platform::SilentAudioDevice>());

    auto http = std::make_shared<Platform::TrackedHttpClient>(
        scene.dispatcher(), [](Engine::Dispatcher& answers) { return std::make_shared<Platform::HttplibHttpClient>(answers); });
    services.Set<Platform::HttpClient>(http);
    // The game's own server answers its configuration and its clock at once, with a few bytes: one that
    // has not answered them within a few seconds is taken for away, and the game starts without it.
    std::shared_ptr<Platform::HttpClient> startUpHttp = http;
    if (options.server) {
        Platform::HttplibHttpClient::Limits quick;
        quick.connectTimeout = std::chrono::seconds(3);
        quick.requestTimeout = std::chrono::seconds(5);
        startUpHttp = std::make_shared<Platform::TrackedHttpClient>(scene.dispatcher(), [quick](Engine::Dispatcher& answers) {
            return std::make_shared<Platform::HttplibHttpClient>(answers, quick);
        });
    }
    services.Set<Platform::AdService>(std::make_shared<Platform::SandboxAdService>());
    // Test purchases only; unconfirmed ones are kept beside the saves (in memory without a data folder).
    services.Set<Platform::Store>(std::make_shared<Platform::SandboxStore>(
        dataDir.empty() ? std::nullopt : std::optional(dataDir / Platform::SandboxStore::DEFAULT_FILE_NAME)));
    services.Set<Platform::RatingDialog>(std::make_shared<Platform::InGameRatingDialog>());
    services.Set<Platform::NativeDialog>(std::make_shared<Platform::InGameNativeDialog>());
    services.Set<Platform::LinkOpener>(std::make_shared<Platform::XdgLinkOpener>());
    services.Set<Platform::ScreenSettings>(std::make_shared<Platform::HeadlessScreenSettings>());
    // Reminders reach the desktop while the game is in the background; a run without a window (tests,
    // the headless runner) keeps them in the scheduled list only.
    services.Set<Platform::LocalNotificationService>(std::make_shared<Platform::DesktopNotificationService>(
        std::make_shared<Platform::LibnotifyDesktopNotifier>("Dice Worlds"), !options.headless));
    // Analytics events are kept as JSON lines beside the saves; without a data folder they go nowhere.
    if (!dataDir.empty())
        services.Set<Platform::AnalyticsSink>(std::make_shared<Platform::JsonLinesAnalyticsSink>(dataDir / Platform::JsonLinesAnalyticsSink::DEFAULT_FILE_NAME));

    std::shared_ptr<Platform::RemoteConfigService> config;
    if (options.config && IsHttpUrl(*options.config)) {
        config = std::make_shared<Platform::HttpRemoteConfigService>(
            *options.config, startUpHttp, scene.dispatcher());
    } else {
        const auto file = options.config ? std::filesystem::path(*options.config) : contentDir / "remote_config.json";
        config = std::make_shared<Platform::EmbeddedRemoteConfigService>(file, scene.dispatcher());
    }
    services.Set<Platform::RemoteConfigService>(config);
    // A configuration that cannot be loaded gives way to the last one that did (kept beside the saves),
    // else to the bundled one.
    services.Set<Platform::RemoteConfigFallback>(std::make_shared<Platform::FileRemoteConfigFallback>(
        dataDir.empty() ? std::filesystem::path() : dataDir / Platform::FileRemoteConfigFallback::DEFAULT_FILE_NAME,
        contentDir / "remote_config.json"));

    services.Set<LaunchOptions>(std::make_shared<LaunchOptions>(options));
    // The server clock is asked through the HTTP client registered at the time of each request, so a
    // test's client takes over real addresses (the game's own client stands for the start-up one);
    // "local" is answered from the scene's clock.
    auto timeClient = std::make_shared<Platform::ServerTimeClient>(
        [&scene, general = http.get(), startUpHttp]() -> Platform::HttpClient* {
            auto* current = scene.services().Get<Platform::HttpClient>();
            return current == general ? startUpHttp.get() : current;
        },
        [&scene] {
            auto* clock = scene.services().Get<Platform::Clock>();
            return clock ? clock->Now() : Platform::SystemClock().Now();
        },
        scene.dispatcher());
    // Against the game's own server, play never waits for it: while it does not answer, the clock is
    // this computer's (a bare --time-endpoint keeps asking until its clock answers).
    timeClient->SetDeviceClockWhenUnreachable(options.server.has_value());
    services.Set<Platform::ServerTimeClient>(timeClient);

    // Saves and accounts live in the data folder; a run without one keeps them in memory and writes
    // nothing anywhere (least of all into the working folder).
    if (dataDir.empty()) {
        services.Set<Platform::DocumentDatabase>(std::make_shared<Platform::MemoryDocumentDatabase>(scene.dispatcher()));
        services.Set<Platform::AuthService>(std::make_shared<Platform::MemoryAuthService>(scene.dispatcher()));
    } else {
        auto database = std::make_shared<Platform::SqliteDocumentDatabase>(dataDir, scene.dispatcher());
        if (!database->IsOpen()) Engine::Log::Error("[GameServices] " + database->OpenStatus().error);
        if (options.server) {
            // Kept here as before, and sent to the server from a queue beside the saves.
            services.Set<Platform::DocumentDatabase>(std::make_shared<Platform::RemoteSyncDocumentDatabase>(
                database, *options.server, dataDir, scene.dispatcher(),
                [] {
                    return std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                        .count();
                },
                [&scene]() -> std::optional<std::string> {
                    auto* auth = scene.services().Get<Platform::AuthService>();
                    auto user = auth ? auth->CurrentUser() : std::nullopt;
                    return user ? std::optional(user->uid) : std::nullopt;
                }));
        } else {
            services.Set<Platform::DocumentDatabase>(database);
        }
        services.Set<Platform::AuthService>(std::make_shared<Platform::LocalAuthService>(dataDir, scene.dispatcher(), options.seed));
    }
}

}  // namespace App
