#pragma once
// The start-up driver: brings the services up one step after another (server clock, purchase flag,
// remote configuration, sign-in, saved data), each step raising its readiness flag and handing over to
// the next through the step table. It then stays for the whole run, keeping the server clock valid
// across pauses and refilling hearts every frame while the clock may be trusted.
//
// It begins by itself when it starts (startOnWake), or when Begin() is called; a run that only wants
// the configuration (HeadlessGame::LoadConfiguration) leaves it unbegun.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "persistence/LoadingState.h"
#include "platform/HttpClient.h"
#include "rx/Disposable.h"

namespace App {

class RemoteConfigFetchStep;
class UserState;

class GlobalModelPresenter : public Engine::Component {
public:
    // One step operation marked with the state it carries out.
    struct MappedLoadingStateAttribute {
        LoadingState State;
        void (GlobalModelPresenter::*operation)();
    };
    // Every step of the driver, gathered into _mappedMethods when it begins.
    static const std::vector<MappedLoadingStateAttribute>& MarkedSteps();

    static constexpr const char* LOGIN_PANEL_EVENT = "OnLoginPanelEvent";
    static constexpr double LOGIN_PANEL_DELAY_SECONDS = 1.0;

    // --- Settings (the scene's) ---
    // "local" asks this device's clock through the same request path.
    std::string timeStampEndpoint = "local";
    // The client of the time requests; null takes the scene's HttpClient.
    Platform::HttpClient* timeStampClient = nullptr;
    RemoteConfigFetchStep* fetchStep = nullptr;
    bool startOnWake = true;

    // --- State ---
    std::map<LoadingState, std::function<void()>> _mappedMethods;
    Rx::Disposable authSeq;
    Rx::Disposable seq;
    bool isTimeStampIsValid = false;

    // --- Running ---
    // Builds the step table and calls the first step; later calls are ignored.
    void Begin();
    bool HasBegun() const { return begun; }
    // The steps entered so far, in order (a retried step is entered once).
    const std::vector<LoadingState>& EnteredSteps() const { return enteredSteps; }
    // Why start-up stopped for good (a bad clock answer, unreadable saves); empty while it goes on.
    const std::string& StopReason() const { return stopReason; }
    // Clock requests sent so far, the first and the resume synchronisations together.
    int32_t TimeStampRequestCount() const { return timeStampRequests; }

    // --- Not part of the sequence ---
    void OpenAlertForNotification(std::function<void()> onComplete);

    // --- Hearts ---
    // The refill of one frame at `now`: every refresh time elapsed since the next-heart time adds
    // `chargeCount` hearts; while fewer than five are held the next-heart time moves on from the last
    // boundary passed. A refresh time that is not positive refills nothing.
    static void RefillHearts(UserState& user, int64_t now, int32_t refreshSeconds, int32_t chargeCount);

    // --- Pause ---
    void OnApplicationPause(bool paused) override;

protected:
    void Start() override;
    void Update() override;
    // Refills hearts when the clock reaches the next heart; the headless game gives that moment to the
    // frame loop, so quiet frames before it leave nothing to do.
    bool UpdateNeedsEveryFrame() const override { return false; }
    void OnDisable() override;

private:
    // --- Steps ---
    void OnInitMobileServices();
    void OnInitPurchase();
    void OnInitDownloadRemoteConfig();
    void OnLoginGameService();
    void OnLoadSaveData();
    void OnFinishLoading();
    void Call(LoadingState state);

    // --- Server clock ---
    Engine::Routine UpdateTimeStampFirst();
    Engine::Routine UpdateTimeStamp();
    // Both: asks until the network answers, then takes the time it reads.
    Engine::Routine SynchroniseClock(bool first);
    struct TimeStampAnswer {
        bool done = false;
        Platform::HttpResponse response;
    };
    void SendTimeStampRequest(const std::shared_ptr<TimeStampAnswer>& answer);
    // The time of an answer that came; nothing (logged) when its body is not the endpoint's answer.
    static std::optional<int64_t> ReadTimeStamp(const Platform::HttpResponse& response);
    Platform::HttpClient* TimeClient() const;

    void Stop(const std::string& reason);

    bool begun = false;
    bool mobileServicesInitialized = false;
    bool saveDataRequested = false;
    std::vector<LoadingState> enteredSteps;
    std::string stopReason;
    int32_t timeStampRequests = 0;
    std::optional<Engine::RoutineId> resumeSync;
};

}  // namespace App
