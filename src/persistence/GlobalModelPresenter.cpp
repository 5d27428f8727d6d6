/*
 * Runs start-up as a chain: Begin fills a table from state to operation, and a step hands over by
 * passing the next state to Call, directly or when a routine, subscription or callback completes.
 * A step that cannot go on leaves the next one uncalled. Two clock synchronisations run side by
 * side: the first raises isGameReady and continues the chain, while the resume one sets
 * isTimeStampIsValid. Update needs both, and the remote configuration, before it refills hearts. A
 * pause withdraws the trust in the clock and a resume asks for the time again.
 */
#include "persistence/GlobalModelPresenter.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "config/MetaSettingModel.h"
#include "config/RemoteConfigLoadOrder.h"
#include "economy/PurchaseManager.h"
#include "persistence/RemoteConfigFetchStep.h"
#include "platform/RemoteConfigAccess.h"
#include "config/StringTableModel.h"
#include "core/AppPreSetupState.h"
#include "core/AppState.h"
#include "core/GlobalEventStream.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "persistence/GameSaveManager.h"
#include "persistence/SignInManager.h"
#include "persistence/TimeStampResponse.h"
#include "platform/NativeDialog.h"
#include "rx/Observable.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "services/SoundManager.h"

namespace App {

namespace {

void RaiseLoginPanel(bool shown) {
    Mirel_Utils::GlobalEventStream::DispatchEvent(GlobalModelPresenter::LOGIN_PANEL_EVENT, shown);
}

}  // namespace

// The order of the rows does not set the order of the steps; each operation names its successor in
// its own Call.
const std::vector<GlobalModelPresenter::MappedLoadingStateAttribute>& GlobalModelPresenter::MarkedSteps() {
    static const std::vector<MappedLoadingStateAttribute> steps{
        {LoadingState::INIT_MOBILE_SERVICES, &GlobalModelPresenter::OnInitMobileServices},
        {LoadingState::INIT_PURCHASE, &GlobalModelPresenter::OnInitPurchase},
        {LoadingState::DOWNLOAD_REMOTE_CONFIG, &GlobalModelPresenter::OnInitDownloadRemoteConfig},
        {LoadingState::LOGIN_GAME_SERVICE, &GlobalModelPresenter::OnLoginGameService},
        {LoadingState::LOAD_SAVE_DATA, &GlobalModelPresenter::OnLoadSaveData},
        {LoadingState::FINISH_LOADING, &GlobalModelPresenter::OnFinishLoading},
    };
    return steps;
}

// --- Running ---

void GlobalModelPresenter::Begin() {
    if (begun) return;
    begun = true;
    // Must be filled before the first Call, which would otherwise log a missing step and go no
    // further. The lambdas hold this as a bare pointer, so the table is good only while this
    // presenter lives.
    for (const auto& step : MarkedSteps()) _mappedMethods[step.State] = [this, op = step.operation] { (this->*op)(); };
    Call(LoadingState::INIT_MOBILE_SERVICES);
    // A starting app is reported as resumed once, so the resume synchronisation runs beside the first.
    OnApplicationPause(false);
}

void GlobalModelPresenter::Start() {
    if (startOnWake) Begin();
}

void GlobalModelPresenter::Call(LoadingState state) {
    const auto found = _mappedMethods.find(state);
    if (found == _mappedMethods.end()) {
        Engine::Log::Error("[GlobalModelPresenter] no step for " + ToString(state));
        return;
    }
    // Recorded before the step runs, because a step may call its successor from inside its own
    // body and the list would then come out reversed.
    if (enteredSteps.empty() || enteredSteps.back() != state) enteredSteps.push_back(state);
    found->second();
}

// Cancels nothing itself: start-up halts because the caller returns without calling the next step.
void GlobalModelPresenter::Stop(const std::string& reason) {
    stopReason = reason;
    Engine::Log::Error(reason);
}

void GlobalModelPresenter::OnDisable() {
    authSeq.Dispose();
    seq.Dispose();
    resumeSync.reset();
}

// --- Steps ---

void GlobalModelPresenter::OnInitMobileServices() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("BGM_MAIN");
    // The notification manager registers its channels with the service as it wakes; dialogs and
    // leaderboards are in-game forms that need no start.
    if (!mobileServicesInitialized) NotificationManager::Instance();
    mobileServicesInitialized = true;
    StartRoutine(UpdateTimeStampFirst());
}

void GlobalModelPresenter::OnInitPurchase() {
    // The products to register come with the remote configuration: the store is set up as the last
    // loader of the configuration step, right after the shop settings are parsed.
    RemoteConfigLoadOrder::Current().Join(RemoteConfigLoadStage::PURCHASE_MODULE, "PurchaseManager",
                                          [] { PurchaseManager::BuildAndInit(); });
    // Raised before the store is built: BuildAndInit waits for the configuration step to reach its
    // loaders, so this flag tells only that the present step was passed.
    if (auto* ready = GlobalModel::AppPreSetupState()) ready->isPurchasedReady.SetValue(true);
    Call(LoadingState::DOWNLOAD_REMOTE_CONFIG);
}

void GlobalModelPresenter::OnInitDownloadRemoteConfig() {
    if (!fetchStep) {
        Stop("[GlobalModelPresenter] the scene has no remote configuration step");
        return;
    }
    try {
        // Run throws when the fetch step is inactive, and the catch makes that the stop reason.
        // The callback is not reached while attempts keep failing, nor when the configuration asks
        // for a forced update, so sign-in does not begin then.
        fetchStep->Run([this] { Call(LoadingState::LOGIN_GAME_SERVICE); });
    } catch (const std::exception& e) {
        Stop(std::string("[GlobalModelPresenter] the remote configuration cannot be fetched: ") + e.what());
    }
}

void GlobalModelPresenter::OnLoginGameService() {
    auto* manager = SignInManager::Instance();
    if (!manager) {
        Stop("[GlobalModelPresenter] the scene has no sign-in manager");
        return;
    }
    authSeq.Dispose();
    // StartWith handles the manager's present state too, so a user already signed in goes straight
    // on. That can happen inside Subscribe, before authSeq is assigned, where the Dispose in
    // OnLoadSaveData cannot reach this subscription; saveDataRequested then keeps a later state
    // from loading the saves twice.
    authSeq = manager->Init().StartWith(manager).Subscribe([this](SignInManager* state) {
        // Each new state cancels the waiting panel timer, so the delay counts from the latest
        // signed-out state: states at 0.0 and 0.6 seconds open the panel once, at 1.6.
        seq.Dispose();
        if (saveDataRequested) return;
        if (state->signedIn) {
            saveDataRequested = true;
            RaiseLoginPanel(false);
            if (auto* ready = GlobalModel::AppPreSetupState()) ready->TurnOnGameServiceReady();
            Call(LoadingState::LOAD_SAVE_DATA);
            return;
        }
        seq = Rx::Timer(LOGIN_PANEL_DELAY_SECONDS).Subscribe([](Rx::Unit) { RaiseLoginPanel(true); });
    });
    AddDisposable(authSeq);
}

void GlobalModelPresenter::OnLoadSaveData() {
    authSeq.Dispose();
    seq.Dispose();
    GameSaveManager::LoadSaveData([this](const Platform::DocumentStatus& status) {
        // After a failed load the readiness flag is not raised, and saveDataRequested stays set,
        // so a later sign-in state does not try again.
        if (!status.ok) {
            Stop("[GlobalModelPresenter] the saved data could not be loaded; start-up stops here and the saves are "
                 "left as they are: " +
                 status.error);
            return;
        }
        if (auto* ready = GlobalModel::AppPreSetupState()) ready->TurnOnSaveDataReady();
        Call(LoadingState::FINISH_LOADING);
    });
}

void GlobalModelPresenter::OnFinishLoading() {}

// --- Server clock ---

Platform::HttpClient* GlobalModelPresenter::TimeClient() const {
    return timeStampClient ? timeStampClient : scene().services().Get<Platform::HttpClient>();
}

void GlobalModelPresenter::SendTimeStampRequest(const std::shared_ptr<TimeStampAnswer>& answer) {
    // One answer object serves all retries; a done left true from the last request would end the
    // next wait at once.
    answer->done = false;
    answer->response = {};
    ++timeStampRequests;
    auto* client = TimeClient();
    // No callback will come without a client, so the answer is completed here to wake the waiting
    // routine.
    if (!client) {
        answer->response.error = "no HTTP client to ask " + timeStampEndpoint;
        answer->done = true;
        return;
    }
    // The callback shares ownership of the answer and does not touch the presenter, so a reply
    // that arrives after its routine was stopped still writes to a living object.
    client->Get(timeStampEndpoint, [answer](const Platform::HttpResponse& response) {
        answer->response = response;
        answer->done = true;
    });
}

std::optional<int64_t> GlobalModelPresenter::ReadTimeStamp(const Platform::HttpResponse& response) {
    std::string error;
    const auto parsed = TimeStampResponse::FromJson(response.body, error);
    if (!parsed) {
        Engine::Log::Error(Engine::TextFormat::Format(
            "[GlobalModelPresenter] the server time cannot be read (status {0}): {1}", response.status, error));
        return std::nullopt;
    }
    return parsed->timestamp;
}

Engine::Routine GlobalModelPresenter::UpdateTimeStampFirst() { return SynchroniseClock(true); }

Engine::Routine GlobalModelPresenter::UpdateTimeStamp() { return SynchroniseClock(false); }

// A network error repeats the request without limit, but an answer that arrives and cannot be read
// is not asked for again.
Engine::Routine GlobalModelPresenter::SynchroniseClock(bool first) {
    // Lets OnApplicationPause store the routine's id before this body can reach the reset of
    // resumeSync below; an id stored after that reset would outlast the routine.
    co_await Engine::WaitFrames{1};
    auto answer = std::make_shared<TimeStampAnswer>();
    for (;;) {
        SendTimeStampRequest(answer);
        // A named awaiter: a temporary holding a capture is not safe to co_await with every compiler.
        Engine::WaitUntil answered{[raw = answer.get()] { return raw->done; }};
        co_await answered;
        if (!answer->response.IsNetworkError()) break;
        Engine::Log::Error(answer->response.error);
    }
    const auto timestamp = ReadTimeStamp(answer->response);
    // Cleared ahead of both exits, so a later pause does not try to stop a routine that has ended.
    if (!first) resumeSync.reset();
    // ReadTimeStamp has already logged the cause, so the reason is stored directly; Stop would log
    // a second error.
    if (!timestamp) {
        // Only the first synchronisation holds start-up back; a failed resume leaves the clock untrusted.
        if (first) stopReason = "[GlobalModelPresenter] the server time cannot be read; start-up stops here";
        co_return;
    }
    if (auto* app = GlobalModel::AppState()) app->UpdateTimestampData(*timestamp);
    if (!first) {
        isTimeStampIsValid = true;
        co_return;
    }
    // isTimeStampIsValid is left alone here: the resume synchronisation that Begin starts
    // alongside this one sets it.
    if (auto* ready = GlobalModel::AppPreSetupState()) ready->isGameReady.SetValue(true);
    Call(LoadingState::INIT_PURCHASE);
}

// --- Pause ---

void GlobalModelPresenter::OnApplicationPause(bool paused) {
    if (!begun) return;
    // A synchronisation still under way belongs to the period that just ended.
    if (resumeSync) StopRoutine(*resumeSync);
    // The first synchronisation has no stored id and is not stopped here, so a pause does not
    // break the start-up chain.
    resumeSync.reset();
    if (paused) {
        isTimeStampIsValid = false;
        // What waits to be written goes to the disk while the game is away (it may not come back).
        scene().preferences().Flush();
        return;
    }
    if (isActiveAndEnabled()) resumeSync = StartRoutine(UpdateTimeStamp());
}

// --- Hearts ---

void GlobalModelPresenter::Update() {
    auto* ready = GlobalModel::AppPreSetupState();
    // The refresh time comes with the remote configuration, which the clock is ready before.
    if (!ready || !ready->isGameReady.Value() || !ready->isRemoteConfigReady.Value() || !isTimeStampIsValid) return;
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    if (!app || !user) return;
    RefillHearts(*user, app->GetCurrentTimeStamp(), MetaSettingModel::GetHeartRefreshTime(),
                 MetaSettingModel::GetHeartChargeCount());
}

void GlobalModelPresenter::RefillHearts(UserState& user, int64_t now, int32_t refreshSeconds, int32_t chargeCount) {
    int64_t next = user.NextHeartTimeStamp();
    // A next-heart time of -1 means none is pending. At exactly the due time the refill goes
    // ahead.
    if (next == -1 || now < next) return;
    if (refreshSeconds <= 0) return;
    // Every boundary from the due time up to now: counted at once, however long the game was closed.
    using Engine::Saturating;
    // The due time itself is a boundary, hence the added 1. With next 1000, a refresh of 600 and
    // now 2300, 1300 / 600 gives 2, so elapsed is 3 (1000, 1600, 2200) and next becomes 2800, the
    // first boundary after now.
    const int64_t elapsed = Saturating::Add<int64_t>(Saturating::Subtract(now, next) / refreshSeconds, 1);
    next = Saturating::Add(next, Saturating::Multiply<int64_t>(elapsed, refreshSeconds));
    // A negative charge counts as zero. Both factors are cut to MAX_HEART before the
    // multiplication, which keeps the product small after a long absence; with a MAX_HEART of
    // five, 3 boundaries at a charge of 2 give 6, cut to 5.
    const int64_t charge = std::clamp<int64_t>(chargeCount, 0, UserState::MAX_HEART);
    const int64_t gained = std::min<int64_t>(std::min<int64_t>(elapsed, UserState::MAX_HEART) * charge,
                                             UserState::MAX_HEART);
    const int64_t count = std::min<int64_t>(user.Heart() + gained, std::numeric_limits<int32_t>::max());
    // The next-heart time is moved first, so the heart count's save carries the time that goes with it.
    if (count <= UserState::MAX_HEART - 1) user.SetNextHeartTimeStamp(next);
    user.SetHeart(static_cast<int32_t>(count));
}

// --- Notification prompt ---

void GlobalModelPresenter::OpenAlertForNotification(std::function<void()> onComplete) {
    if (!Mirel_Utils::RemoteConfigAccess::GetValue("NOTI_ALERT_FLAG").BooleanValue()) {
        if (onComplete) onComplete();
        return;
    }
    auto* dialog = scene().services().Get<Platform::NativeDialog>();
    if (!dialog) {
        // Nowhere to ask: the consent keeps its stored value.
        Engine::Log::Warning("[GlobalModelPresenter] no dialog to ask for notifications");
        if (onComplete) onComplete();
        return;
    }
    Platform::NativeDialogContent content{StringTableModel::GetString("TEXT_NOTI_ALERT_TITLE"),
                                          StringTableModel::GetString("TEXT_NOTI_ALERT_CONTENT"),
                                          StringTableModel::GetString("TEXT_NOTI_ALERT_NO"),
                                          StringTableModel::GetString("TEXT_NOTI_ALERT_OK")};
    dialog->Show(content, [onComplete](Platform::NativeDialogButton button) {
        // SECOND matches the last of the four texts, the consent; any other button is stored as a
        // refusal.
        const bool allowed = button == Platform::NativeDialogButton::SECOND;
        if (auto* app = GlobalModel::AppState()) app->SetIsPushActive(allowed);
        if (auto sink = AnalyticsManager::Sink()) sink->SetUserProperty("push_active", allowed ? "True" : "False");
        if (onComplete) onComplete();
    });
}

}  // namespace App
