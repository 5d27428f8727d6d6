#pragma once
// The remote-configuration step of start-up: check the service, fetch without cache, activate, load the
// values in the order of RemoteConfigLoadOrder, raise the remote-config readiness flag, and then either
// stop at a forced update or hand over to the next step. Any failure (a dependency missing, a fetch
// failed, throttled or pending, a loader throwing) starts the step again: at once the first time, then
// after a delay that doubles up to half a minute, so a service that keeps failing is not asked every
// frame. When the same fetched values fail to load a few times in a row, the step falls back on the
// configuration of the scene's RemoteConfigFallback (the last one that loaded, else the bundled one),
// logs why, and gives the player a notice for the splash page. A game played against its own server
// (fallBackWhenUnreachable) does not wait for it: the first fetch that fails takes that same fallback at
// once, with one log line, and the game starts offline.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/RemoteConfigFallback.h"
#include "platform/RemoteConfigService.h"

namespace App {

class RemoteConfigFetchStep : public Engine::Component {
public:
    // --- Running ---
    // Starts the attempts; `onContinue` runs once, after a successful load when no update is needed.
    // Throws std::logic_error when the scene has no remote configuration service. Ignored while
    // already running.
    void Run(std::function<void()> onContinue);
    bool IsRunning() const { return running; }
    // Attempts begun so far in this run, the first one included.
    int32_t AttemptCount() const { return attempts; }

    // --- Settings (the scene's) ---
    // A failed fetch (no answer, an error or a busy answer) falls back at once instead of trying again.
    bool fallBackWhenUnreachable = false;

    static constexpr int64_t kCacheExpirationSeconds = 0;
    // Loads of the same fetched values that may fail before the fallback is taken.
    static constexpr int32_t kLoadFailuresBeforeFallback = 3;
    static constexpr double kFirstRetryDelaySeconds = 0.5;
    static constexpr double kMaxRetryDelaySeconds = 30;

    static constexpr const char* TEXT_RETRYING = "The game data could not be read. Trying again...";
    static constexpr const char* TEXT_FALLBACK =
        "The latest game data could not be read; the game goes on with the last data that worked.";

    // --- Player notice ---
    // What the splash page tells the player about the configuration: empty while all is well.
    const std::string& Notice() const { return notice; }
    // Whether the running configuration is the fallback one.
    bool UsesFallback() const { return usesFallback; }
    // The wait before the next attempt after `failures` failed ones in a row.
    static double RetryDelaySeconds(int32_t failures);

protected:
    void OnDisable() override;

private:
    struct AttemptState {
        std::optional<Platform::DependencyStatus> dependency;
        bool fetched = false;
    };

    Engine::Routine Attempts();
    static void BeginCheck(const std::shared_ptr<AttemptState>& state);
    static bool DependenciesAvailable(const AttemptState& state);
    static void BeginFetch(const std::shared_ptr<AttemptState>& state);
    // Takes the fetch outcome: true when the step is over, false when it starts again.
    bool FinishAttempt();
    // Loads every loader of the order; the failure (logged) when one failed, empty when all loaded.
    static std::string LoadAll();
    // Counts a failed load of the activated values and falls back once the same values failed enough.
    void OnLoadFailed(const std::string& why);
    void FallBack(const std::string& why);
    // Swaps in the fallback configuration; false (nothing changed) when there is none.
    bool UseFallback();
    void KeepLoadedConfiguration() const;
    static Platform::RemoteConfigFallback::ValueSet ActiveValues();
    static void MarkReady();
    static void OpenForceUpdate();

    std::function<void()> continuation;
    bool running = false;
    int32_t attempts = 0;
    int32_t failuresInARow = 0;
    double retryDelay = 0;
    // The activated values of the last failed load, and how many loads of them failed in a row.
    std::optional<Platform::RemoteConfigFallback::ValueSet> failedValues;
    int32_t sameValuesFailures = 0;
    bool usesFallback = false;
    std::string notice;
};

}  // namespace App
