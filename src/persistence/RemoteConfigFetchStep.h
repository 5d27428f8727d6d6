#pragma once
// The remote-configuration step of start-up: check the service, fetch without cache, activate, load the
// values in the order of RemoteConfigLoadOrder, raise the remote-config readiness flag, and then either
// stop at a forced update or hand over to the next step. Any failure (a dependency missing, a fetch
// failed, throttled or pending, a loader throwing) starts the step again at once; the attempts run as a
// routine, so each waits for its completions and an always-failing service costs one attempt per frame
// at most.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Routine.h"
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

    static constexpr int64_t kCacheExpirationSeconds = 0;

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
    // Loads every loader of the order; false when one failed (logged).
    static bool LoadAll();
    static void MarkReady();
    static void OpenForceUpdate();

    std::function<void()> continuation;
    bool running = false;
    int32_t attempts = 0;
};

}  // namespace App
