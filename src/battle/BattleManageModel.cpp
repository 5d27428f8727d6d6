/*
 * Holds the battle state and both fighters' statuses. State changes go through a transition table
 * and are announced on a subject, with InitState as the one way round the table. SetupStatus
 * derives the statuses from the world's villain template and the stage hero; the playback then
 * lowers the hit points in place, so it has to run again before each battle. The speed getters
 * fall back to 1 when the remote list fails.
 */
#include "battle/BattleManageModel.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "platform/RemoteConfigAccess.h"
#include "platform/RemoteConfigError.h"
#include "config/WorldSettingModel.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "services/AnalyticsManager.h"
#include "stage/model/InGameUserModel.h"

namespace App {

namespace {

// Stage growth can carry a template past the 32-bit range; the fight keeps the largest value rather
// than a wrapped, negative one.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::vector<BattleStateTransition> BattleManageModel::DefaultTransitionData() {
    using S = BattleState;
    return {
        {S::BEFORE_START, S::IDLE},      {S::IDLE, S::HERO_TURN},         {S::IDLE, S::VILLAIN_TURN},
        {S::HERO_TURN, S::IDLE},         {S::VILLAIN_TURN, S::IDLE},      {S::HERO_TURN, S::GAME_CLEAR},
        {S::VILLAIN_TURN, S::GAME_OVER}, {S::BEFORE_START, S::GAME_OVER}, {S::IDLE, S::GAME_OVER},
        {S::HERO_TURN, S::GAME_OVER},    {S::VILLAIN_TURN, S::GAME_OVER},
    };
}

Rx::Observable<BattleState> BattleManageModel::OnStateChangedAsObservable() const {
    auto source = _subject.AsObservable();
    // Each call makes its own memory of the last frame, so one caller's filter does not use up
    // another's events. The shared pointer keeps copies of the predicate in agreement.
    auto lastFrame = std::make_shared<std::optional<int64_t>>();
    return source.Where([lastFrame](const BattleState&) {
        const auto* scene = Engine::Scene::CurrentOrNull();
        // With no current scene the frame counts as 0, so a run of states announced then passes
        // only its first.
        const int64_t frame = scene ? scene->time().frameCount : 0;
        if (*lastFrame && **lastFrame == frame) return false;
        *lastFrame = frame;
        return true;
    });
}

void BattleManageModel::InitState() {
    currentState = BattleState::BEFORE_START;
    _subject.OnNext(currentState);
}

void BattleManageModel::TransitionTo(BattleState _targetState) {
    // A transition matches on both ends, so asking for the state already held is refused too
    // unless the table lists it.
    const auto found = std::find(transitionData.begin(), transitionData.end(),
                                 BattleStateTransition{currentState, _targetState});
    if (found == transitionData.end()) {
        Engine::Log::Error(Engine::TextFormat::Format(
            "[Battle Manage Models] ({0} -> {1})not valid transition, please check your transition data",
            ToString(currentState), ToString(_targetState)));
        return;
    }
    // Set before the announcement, so an observer that reads CurrentState() sees the state it is
    // told about.
    currentState = _targetState;
    _subject.OnNext(currentState);
}

void BattleManageModel::SetupStatus() {
    isSkipEnable = false;
    battleSkipTriggered = false;

    auto* inGame = GlobalModel::InGameState();
    if (!inGame || !inGame->InGameUser)
        throw std::logic_error("BattleManageModel::SetupStatus: no stage hero");
    const InGameUserModel& user = *inGame->InGameUser;
    const int32_t w = user.World();
    const int32_t s = user.Stage();

    const std::optional<StatusTemplate> found = WorldSettingModel::GetVillainStatus(w, s);
    if (!found) {
        Engine::Log::Error(Engine::TextFormat::Format(
            "[Battle Manage Models] no villain status for world {0} stage {1}", w, s));
    }
    // A missing template is logged and the battle goes on with a default one, still subject to the
    // floors below.
    const StatusTemplate t = found.value_or(StatusTemplate{});
    // Stages past the template's first one. With startStage 10, stage 13 gives 3, so baseHp 50,
    // incHp 20 and a buff of 5 make 50 + 5 + 60 = 115 hit points. The sums are 64-bit and clamped
    // only at the end.
    const int64_t d = static_cast<int64_t>(s) - t.startStage;

    villainStatus.hp = static_cast<double>(ClampToInt32(static_cast<int64_t>(t.baseHp) + user.VillainBuff() +
                                                        static_cast<int64_t>(t.incHp) * d));
    // Not below zero, or a villain's blow would heal the hero.
    villainStatus.attack = std::max(0, ClampToInt32(static_cast<int64_t>(t.baseAttack) + t.incAttack * d));
    villainStatus.cooltime = std::max(MIN_COOLTIME, t.baseCooltime + t.incCooltime * static_cast<double>(d));
    villainStatus.remainCooltime = villainStatus.cooltime;

    heroStatus.hp = static_cast<double>(user.Hp());
    // At least 1, so that every hero blow brings the fight nearer its end.
    heroStatus.attack = std::max(user.Attack(), 1);
    heroStatus.cooltime = std::max(MIN_COOLTIME, Mirel_Utils::RemoteConfigAccess::GetValueFromList<double>(
                                                     HERO_COOLTIME_LIST_KEY, user.Level()));
    heroStatus.remainCooltime = heroStatus.cooltime;

    // Reported last, when both statuses are complete.
    AnalyticsManager::OnEnterBattle(w, s, heroStatus, villainStatus);
}

float BattleManageModel::timeScale() const {
    try {
        const float scale = Mirel_Utils::RemoteConfigAccess::GetValueFromList<float>(TIME_SCALE_LIST_KEY,
                                                                                     timeScaleIndex.Value());
        // Callers divide waiting times by this value, so zero or a negative entry must not get
        // through.
        return scale > 0 ? scale : 1.0f;
    } catch (const Mirel_Utils::RemoteConfigError& e) {
        Engine::Log::Error(e.what());
        return 1.0f;
    }
}

int32_t BattleManageModel::timeScaleListCount() const {
    try {
        const auto list = Mirel_Utils::RemoteConfigAccess::GetList<float>(TIME_SCALE_LIST_KEY);
        return std::max<int32_t>(1, static_cast<int32_t>(list.size()));
    } catch (const Mirel_Utils::RemoteConfigError& e) {
        Engine::Log::Error(e.what());
        return 1;
    }
}

}  // namespace App
