/*
 * Fetches the remote configuration in repeated attempts until one set of values passes through all
 * the loaders, then raises the ready flag and either calls the continuation or opens the
 * force-update popup. An attempt checks the dependencies, fetches, and lets FinishAttempt judge
 * the result; a false from there sends the loop round again after a delay. A fallback service can
 * replace the server's, either when a fetch fails and the settings allow it or when the same
 * values keep failing to load. The replacement then goes through the same attempts from the check
 * onward.
 */
#include "persistence/RemoteConfigFetchStep.h"

#include <algorithm>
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
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

// The throttle end in local date and time, "2024-12-23 15:04:05".
std::string DateTimeText(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::to_string(unixSeconds);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // strftime returns 0 when the text does not fit, and the plain number of seconds is shown
    // instead.
    return n ? std::string(text, n) : std::to_string(unixSeconds);
}

}  // namespace

void RemoteConfigFetchStep::Run(std::function<void()> onContinue) {
    if (running) {
        Engine::Log::Warning("[RemoteConfigFetchStep] already running; the second start is ignored");
        return;
    }
    // The lookup and the active check come before any member is set, so an exception here leaves
    // running false and Run can be called again.
    Mirel_Utils::RemoteConfigAccess::Service();
    if (!isActiveAndEnabled()) throw std::logic_error("[RemoteConfigFetchStep] started while inactive");
    continuation = std::move(onContinue);
    running = true;
    attempts = 0;
    StartRoutine(Attempts());
}

void RemoteConfigFetchStep::OnDisable() { running = false; }

Engine::Routine RemoteConfigFetchStep::Attempts() {
    // Everything the waits depend on lives outside the loop, and the steps of an attempt are plain
    // functions: the loop body keeps no locals across its waits.
    const auto state = std::make_shared<AttemptState>();
    const Engine::WaitUntil checked{[state] { return state->dependency.has_value(); }};
    const Engine::WaitUntil fetched{[state] { return state->fetched; }};
    bool finished = false;
    failuresInARow = 0;
    // Each attempt waits for the service's completions, which come no earlier than the next frame; a
    // failed one begins the next after the retry delay.
    while (!finished) {
        ++attempts;
        BeginCheck(state);
        co_await checked;
        if (DependenciesAvailable(*state)) {
            BeginFetch(state);
            co_await fetched;
            finished = FinishAttempt();
        }
        if (!finished) {
            // The count includes the failure just seen. After a switch to the fallback it restarts
            // from 0, so this gives 1 and the fallback is tried without a delay.
            retryDelay = RetryDelaySeconds(++failuresInARow);
            if (retryDelay > 0) co_await Engine::WaitRealSeconds{retryDelay};
        }
    }
}

double RemoteConfigFetchStep::RetryDelaySeconds(int32_t failures) {
    if (failures <= 1) return 0;
    double delay = kFirstRetryDelaySeconds;
    // The first failure waits 0, the second the first delay, the third twice that and the fourth
    // four times, up to the maximum. The loop stops doubling once the maximum is reached, so a
    // long run of failures cannot overflow the delay.
    for (int32_t i = 2; i < failures && delay < kMaxRetryDelaySeconds; ++i) delay *= 2;
    return std::min(delay, kMaxRetryDelaySeconds);
}

void RemoteConfigFetchStep::BeginCheck(const std::shared_ptr<AttemptState>& state) {
    state->dependency.reset();
    state->fetched = false;
    // The routine's waits own the state and the callback only watches it, so a completion that
    // comes after the routine is gone does nothing.
    std::weak_ptr<AttemptState> weak = state;
    Mirel_Utils::RemoteConfigAccess::Service().CheckDependencies([weak](Platform::DependencyStatus status) {
        if (auto alive = weak.lock()) alive->dependency = status;
    });
}

// To be called only after the wait for the check has ended, since it reads the optional without
// testing it.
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
        // Even a successful switch returns false below: the replacement has not been checked or
        // fetched yet, and the service reference taken above is no longer the one in use.
        if (fallBackWhenUnreachable && !usesFallback) {
            if (UseFallback())
                Engine::Log::Warning("[RemoteConfigFetchStep] the server's configuration cannot be fetched; the "
                                     "game starts offline on " +
                                     Engine::Scene::Current().services().Get<Platform::RemoteConfigFallback>()->Describe());
        }
        return false;
    }

    // Activation comes before the loaders so that they read the values just fetched.
    service.Activate();
    if (const std::string why = LoadAll(); !why.empty()) {
        OnLoadFailed(why);
        return false;
    }
    failedValues.reset();
    sameValuesFailures = 0;
    // Only a server configuration that loaded completely is kept for later fallbacks. On the
    // fallback nothing is kept and the notice stays up.
    if (!usesFallback) {
        notice.clear();
        KeepLoadedConfiguration();
    }
    MarkReady();
    running = false;
    // The ready flag is already raised, but the continuation is not called, so start-up waits
    // behind the popup; returning true still ends the attempts.
    if (Mirel_Utils::RemoteConfigAccess::GetValue("IS_NEED_UPDATE").BooleanValue()) {
        OpenForceUpdate();
        return true;
    }
    // Taken out of the member before the call, so a continuation that calls Run again can store
    // its own without losing it.
    auto next = std::move(continuation);
    continuation = nullptr;
    if (next) next();
    return true;
}

// Stops at the first loader that throws, and the next attempt starts again from the first one, so
// loaders must bear being run more than once. An empty result means success; a failure text always
// holds at least the colon.
std::string RemoteConfigFetchStep::LoadAll() {
    for (const RemoteConfigLoadOrder::Loader& loader : RemoteConfigLoadOrder::Current().Loaders()) {
        try {
            if (loader.load) loader.load();
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::TextFormat::Format(
                "[RemoteConfigFetchStep] loading {0} failed, starting again: {1}", loader.name, e.what()));
            return loader.name + ": " + e.what();
        }
    }
    return {};
}

void RemoteConfigFetchStep::OnLoadFailed(const std::string& why) {
    const Platform::RemoteConfigFallback::ValueSet values = ActiveValues();
    // Only failures of an identical value set add up: sets A, A, B count 1, 2, 1, so a
    // configuration changed on the server gets a fresh run of tries.
    if (failedValues == values) {
        ++sameValuesFailures;
    } else {
        failedValues = values;
        sameValuesFailures = 1;
    }
    if (!usesFallback) notice = TEXT_RETRYING;
    // Equality, not at least: if no fallback opens at this count, further failures of the same
    // values do not ask again.
    if (!usesFallback && sameValuesFailures == kLoadFailuresBeforeFallback) FallBack(why);
}

void RemoteConfigFetchStep::FallBack(const std::string& why) {
    Engine::Scene& scene = Engine::Scene::Current();
    auto* fallback = scene.services().Get<Platform::RemoteConfigFallback>();
    // The description and the failure count are read before UseFallback, which resets the count to
    // 0 and would spoil the log text.
    const std::string described = fallback ? fallback->Describe() : "no configuration";
    const int32_t failures = sameValuesFailures;
    if (!UseFallback()) {
        Engine::Log::Error(Engine::TextFormat::Format(
            "[RemoteConfigFetchStep] the fetched configuration failed to load {0} times and there is no other to "
            "fall back on; still trying: {1}",
            failures, why));
        return;
    }
    Engine::Log::Error(Engine::TextFormat::Format(
        "[RemoteConfigFetchStep] the fetched configuration failed to load {0} times; falling back on {1}: {2}",
        failures, described, why));
    notice = TEXT_FALLBACK;
}

bool RemoteConfigFetchStep::UseFallback() {
    Engine::Scene& scene = Engine::Scene::Current();
    auto* fallback = scene.services().Get<Platform::RemoteConfigFallback>();
    auto replacement = fallback ? fallback->Open(scene.dispatcher()) : nullptr;
    // Nothing has been changed up to here, so a failed switch leaves the present service and its
    // counts in force.
    if (!replacement) return false;
    scene.services().Set<Platform::RemoteConfigService>(replacement);
    usesFallback = true;
    failuresInARow = 0;
    failedValues.reset();
    sameValuesFailures = 0;
    return true;
}

Platform::RemoteConfigFallback::ValueSet RemoteConfigFetchStep::ActiveValues() {
    const Platform::RemoteConfigService& service = Mirel_Utils::RemoteConfigAccess::Service();
    Platform::RemoteConfigFallback::ValueSet values;
    for (const std::string& key : service.Keys()) values.emplace(key, service.GetValue(key));
    return values;
}

void RemoteConfigFetchStep::KeepLoadedConfiguration() const {
    if (auto* fallback = Engine::Scene::Current().services().Get<Platform::RemoteConfigFallback>())
        fallback->Keep(ActiveValues());
}

// A missing state object is only logged; the attempt still counts as finished and start-up goes
// on.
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
