/*
 * Plays a series of hints over the page, driven by the tutorial flag in AppState. Opening,
 * skipping and finishing go through that flag; Follow sees it change and runs the operation mapped
 * to the new state, which starts or stops the HintSequence routine. The routine takes the (step,
 * hint) pairs in order, shows one and waits until a tap raises triggerClicks. Awake has to fill
 * the map before Follow can use it.
 */
#include "shell/TutorialPresenter.h"

#include <string>

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/HighlightCutout.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"
#include "stage/model/InGameUserModel.h"

namespace App {

const std::vector<TutorialPresenter::MarkedMethod>& TutorialPresenter::MarkedMethods() {
    static const std::vector<MarkedMethod> methods{
        {{TutorialState::IN_ACTIVE}, &TutorialPresenter::OnStateInActive},
        {{TutorialState::ACTIVE}, &TutorialPresenter::OnStateActive},
    };
    return methods;
}

// Counts of {2, 0, 1} give (0,0), (0,1), (2,0): a step without hints leaves a gap, so step numbers
// still index the target and position lists.
std::vector<std::pair<int32_t, int32_t>> TutorialPresenter::HintList(const std::vector<int32_t>& dataList) {
    std::vector<std::pair<int32_t, int32_t>> hints;
    for (size_t step = 0; step < dataList.size(); ++step)
        for (int32_t hint = 0; hint < dataList[step]; ++hint) hints.emplace_back(static_cast<int32_t>(step), hint);
    return hints;
}

// Searches depth first and stops at the first active image, label or button, so a bare container
// shows something as soon as one descendant does.
bool TutorialPresenter::ShowsNothing(const Engine::GameObject& target) {
    if (!target.activeInHierarchy()) return true;
    if (target.GetComponent<Engine::Image>() || target.GetComponent<Engine::Label>() ||
        target.GetComponent<Engine::Button>())
        return false;
    for (const auto& child : target.children())
        if (!ShowsNothing(*child)) return false;
    return true;
}

std::string TutorialPresenter::TextKey(int32_t step, int32_t hint) {
    return TEXT_KEY_PREFIX + std::to_string(step) + "_" + std::to_string(hint);
}

void TutorialPresenter::Awake() {
    for (const MarkedMethod& method : MarkedMethods())
        _mappedMethods[method.mark.State] = [this, op = method.operation] { (this->*op)(); };
}

void TutorialPresenter::OnEnable() {
    if (trigger) trigger->OnClickAsObservable().Subscribe([this](Rx::Unit) { ++triggerClicks; }).AddTo(this);
    if (skipTrigger) skipTrigger->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnSkip(); }).AddTo(this);
    if (auto* app = GlobalModel::AppState())
        app->AsObservable().Subscribe([this](AppState* state) { Follow(*state); }).AddTo(this);
    StartRoutine(AutoOpen());
}

void TutorialPresenter::OnDisable() {
    // The overlay belongs to the stage: leaving the page closes it.
    _routine.reset();
    running = false;
    shownHint.reset();
    if (animator) animator->SetBool(IsActive, false);
    if (opened) {
        opened = false;
        if (auto* app = GlobalModel::AppState()) app->SetIsTutorialOpened(false);
    }
}

void TutorialPresenter::Follow(const AppState& state) {
    const bool value = state.IsTutorialOpened();
    // A report that leaves the flag alone must not restart a running series. The new value is
    // stored before the operation runs because an empty series drops the flag again from inside
    // it.
    if (value == opened) return;
    opened = value;
    // Throws std::out_of_range for a state without an entry, so each TutorialState needs its mark
    // in MarkedMethods.
    _mappedMethods.at(value ? TutorialState::ACTIVE : TutorialState::IN_ACTIVE)();
}

void TutorialPresenter::OnStateInActive() {
    if (animator) animator->SetBool(IsActive, false);
    StopSequence();
}

void TutorialPresenter::OnStateActive() {
    if (animator) animator->SetBool(IsActive, true);
    StopSequence();
    // A series of no hint is over before StartRoutine returns.
    running = true;
    const Engine::RoutineId id = StartRoutine(HintSequence());
    // Once the series has ended, keeping its id would leave StopSequence a finished routine to
    // stop.
    if (running) _routine = id;
}

void TutorialPresenter::StopSequence() {
    if (_routine) StopRoutine(*_routine);
    _routine.reset();
    running = false;
    shownHint.reset();
}

void TutorialPresenter::OnSkip() {
    Engine::Scene::Current().preferences().SetInt(SKIP_PREFERENCE_KEY, 1);
    if (auto* app = GlobalModel::AppState()) app->SetIsTutorialOpened(false);
}

Engine::Routine TutorialPresenter::HintSequence() {
    for (const auto& [step, hint] : HintList(dataList)) {
        const size_t s = static_cast<size_t>(step);
        // A part the stage does not show now (no artifact board, no world board) has nothing to explain.
        if (s < targetRectList.size() && targetRectList[s] && ShowsNothing(*targetRectList[s])) continue;
        if (unmask) unmask->Fit(s < targetRectList.size() ? targetRectList[s] : nullptr);
        if (animator) {
            // First within its step, not within the series: with counts {2, 0, 1} the trigger
            // fires at (0,0) and again at (2,0).
            animator->SetBool(IsFirst, hint == 0);
            animator->SetBool(IsUpper, s < dataPositionList.size() && dataPositionList[s]);
            if (hint == 0) animator->SetTrigger(FirstTrigger);
        }
        if (text) text->SetText(StringTableModel::GetString(TextKey(step, hint)));
        shownHint = std::make_pair(step, hint);
        // The counter is never reset, so the wait compares against its value now: taps made before
        // this hint appeared do not move it on.
        const int64_t seen = triggerClicks;
        co_await Engine::WaitForInput([this, seen] { return triggerClicks > seen; });
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
    }
    // Cleared before the flag drops: Follow then leads to StopSequence, which would otherwise stop
    // the very routine this code is running in.
    shownHint.reset();
    _routine.reset();
    running = false;
    // Finishing is not skipping: the first stage shows the series again next time.
    if (auto* app = GlobalModel::AppState()) app->SetIsTutorialOpened(false);
}

Engine::Routine TutorialPresenter::AutoOpen() {
    co_await Engine::WaitSeconds(AUTO_OPEN_DELAY_SECONDS);
    // Read after the wait, so a skip during the delay still counts.
    if (Engine::Scene::Current().preferences().GetInt(SKIP_PREFERENCE_KEY, 0) != 0) co_return;
    auto* inGame = GlobalModel::InGameState();
    auto* app = GlobalModel::AppState();
    if (!inGame || !inGame->InGameUser || !app) co_return;
    if (inGame->InGameUser->World() == 0 && inGame->InGameUser->Stage() == 0) app->SetIsTutorialOpened(true);
}

}  // namespace App
