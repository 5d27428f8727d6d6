/*
 * Runs fetch attempts as one routine until an attempt ends the step. Run stores the continuation
 * and starts the routine; each attempt sends a request, sleeps until a completion callback marks
 * the shared AttemptState, and then lets FinishAttempt judge the result. FinishAttempt returns
 * false to have the loop go round again, and it clears the running flag only once the values are
 * loaded. A failed attempt therefore leaves the step running and its continuation still stored.
 */
#include "persistence/RemoteConfigFetchStep.h"

#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/RemoteConfigAccess.h"
#include "config/RemoteConfigLoadOrder.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

// The throttle end in local date and time, "2024-12-23 15:04:05".
std::string DateTimeText(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::to_string(unixSeconds);
    char text[32];
    // The usual text takes 19 characters and a terminator, so 32 is enough; strftime gives 0 when
    // the result does not fit, and the plain number of seconds is returned then, as it is when
    // localtime_r fails.
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return n ? std::string(text, n) : std::to_string(unixSeconds);
}

}  // namespace

void RemoteConfigFetchStep::Run(std::function<void()> onContinue) {
    if (running) {
        Engine::Log::Warning("[RemoteConfigFetchStep] already running; the second start is ignored");
        return;
    }
    // Called only for its check: a scene without the service throws here. Both checks come before
    // any member changes, so after a throw the step still counts as not running and can be started
    // again.
    Mirel_Utils::RemoteConfigAccess::Service();
    if (!isActiveAndEnabled()) throw std::logic_error("[RemoteConfigFetchStep] started while inactive");
    continuation = std::move(onContinue);
    running = true;
    attempts = 0;
    StartRoutine(Attempts());
}

// Lets a later Run be accepted; the stored continuation stays until that Run replaces it.
void RemoteConfigFetchStep::OnDisable() { running = false; }

Engine::Routine RemoteConfigFetchStep::Attempts() {
    // Everything the waits depend on lives outside the loop, and the steps of an attempt are plain
    // functions: the loop body keeps no locals across its waits.
    const auto state = std::make_shared<AttemptState>();
    // Both conditions hold their own reference to the attempt state, so what they read stays alive
    // as long as the waits do.
    const Engine::WaitUntil checked{[state] { return state->dependency.has_value(); }};
    const Engine::WaitUntil fetched{[state] { return state->fetched; }};
    bool finished = false;
    // A failed attempt begins the next one at once; each waits for the service's completions, which
    // come no earlier than the next frame.
    while (!finished) {
        ++attempts;
        BeginCheck(state);
        co_await checked;
        if (DependenciesAvailable(*state)) {
            BeginFetch(state);
            co_await fetched;
            finished = FinishAttempt();
        }
    }
}

void RemoteConfigFetchStep::BeginCheck(const std::shared_ptr<AttemptState>& state) {
    // Cleared before the request goes out: an answer left from the attempt before would end this
    // attempt's waits at once.
    state->dependency.reset();
    state->fetched = false;
    // The callback keeps only a weak reference, so an answer that comes after the routine and its
    // waits are gone is dropped instead of writing to a dead state.
    std::weak_ptr<AttemptState> weak = state;
    Mirel_Utils::RemoteConfigAccess::Service().CheckDependencies([weak](Platform::DependencyStatus status) {
        if (auto alive = weak.lock()) alive->dependency = status;
    });
}

bool RemoteConfigFetchStep::DependenciesAvailable(const AttemptState& state) {
    if (*state.dependency == Platform::DependencyStatus::AVAILABLE) return true;
    Engine::Log::Error("[RemoteConfigFetchStep] the remote configuration is not available: " +
                       Platform::ToString(*state.dependency));
    return false;
}

void RemoteConfigFetchStep::BeginFetch(const std::shared_ptr<AttemptState>& state) {
    std::weak_ptr<AttemptState> weak = state;
    Mirel_Utils::RemoteConfigAccess::Service().Fetch(kCacheExpirationSeconds, [weak] {
        if (auto alive = weak.lock()) alive->fetched = true;
    });
}

bool RemoteConfigFetchStep::FinishAttempt() {
    using Platform::FetchFailureReason;
    using Platform::LastFetchStatus;

    Platform::RemoteConfigService& service = Mirel_Utils::RemoteConfigAccess::Service();
    const Platform::RemoteConfigFetchInfo info = service.Info();
    if (info.lastFetchStatus == LastFetchStatus::PENDING) {
        Engine::Log::Error("Latest Fetch call still pending.");
        return false;
    }
    if (info.lastFetchStatus == LastFetchStatus::FAILURE) {
        if (info.lastFetchFailureReason == FetchFailureReason::THROTTLED)
            Engine::Log::Error("Fetch throttled until " + DateTimeText(info.throttledEndTime));
        else
            Engine::Log::Error("Fetch failed for unknown reason");
        return false;
    }

    // Activation comes before the loaders so that they read the values just fetched, and the
    // readiness flag is raised only after every loader has succeeded.
    service.Activate();
    if (!LoadAll()) return false;
    MarkReady();
    running = false;
    if (Mirel_Utils::RemoteConfigAccess::GetValue("IS_NEED_UPDATE").BooleanValue()) {
        OpenForceUpdate();
        // Ends the routine without calling the continuation, so start-up goes no further although
        // the readiness flag is already up.
        return true;
    }
    // Moved out and cleared before the call: a continuation that calls Run again can store a new
    // one without it being wiped afterwards.
    auto next = std::move(continuation);
    continuation = nullptr;
    if (next) next();
    return true;
}

bool RemoteConfigFetchStep::LoadAll() {
    // The first loader that throws ends the pass, and the next attempt starts from the top. If the
    // second of three throws, the first runs again and the third has not run yet, so loaders must
    // bear being repeated.
    for (const RemoteConfigLoadOrder::Loader& loader : RemoteConfigLoadOrder::Current().Loaders()) {
        try {
            if (loader.load) loader.load();
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::TextFormat::Format(
                "[RemoteConfigFetchStep] loading {0} failed, starting again: {1}", loader.name, e.what()));
            return false;
        }
    }
    return true;
}

void RemoteConfigFetchStep::MarkReady() {
    if (AppPreSetupState* ready = GlobalModel::AppPreSetupState())
        ready->TurnOnRemoteConfigReady();
    else
        Engine::Log::Error("[RemoteConfigFetchStep] the scene has no AppPreSetupState to raise isRemoteConfigReady on");
}

void RemoteConfigFetchStep::OpenForceUpdate() {
    if (AppState* app = GlobalModel::AppState())
        app->SetIsForceUpdatePopupOpened(true);
    else
        Engine::Log::Error("[RemoteConfigFetchStep] the scene has no AppState to open the force-update popup on");
}

}  // namespace App
