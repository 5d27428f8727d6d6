/*
 * Computes a whole fight in advance, replays it on the figures and gauges, then shows the result
 * and books a win. OnEnable places the figures, sets up the statuses and fills logList through
 * CalcResult, which BattleWorker then plays entry by entry, wearing down the model's hit points.
 * Update watches the model for a skip or a give-up and cuts the replay short. Every path ends in
 * StartEndRoutine, whose flag endRoutineStarted lets just one ending run per opening.
 */
#include "battle/BattleManagePresenter.h"

#include <algorithm>

#include "battle/BattleCoolTimeView.h"
#include "battle/BattleHpView.h"
#include "battle/BattleManageModel.h"
#include "platform/RemoteConfigAccess.h"
#include "config/StringTableModel.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "core/GameSaves.h"
#include "services/AnalyticsManager.h"
#include "services/LeaderBoardUtils.h"
#include "services/RatingManager.h"
#include "services/SoundManager.h"
#include "shell/common/ViewTemplateDatabase.h"
#include "stage/model/InGameUserModel.h"

namespace App {

namespace {

constexpr const char* REWARD_COIN_AMOUNT_KEY = "REWARD_COIN_AMOUNT";

// Throws rather than handing back null, so callers read World() and Stage() without checking.
const InGameUserModel& StageHero() {
    auto* inGame = GlobalModel::InGameState();
    if (!inGame || !inGame->InGameUser) throw std::logic_error("BattleManagePresenter: no stage hero");
    return *inGame->InGameUser;
}

void SetStateType(Engine::Animator* animator, int32_t value) {
    if (animator) animator->SetInteger(BattleManagePresenter::STATE_TYPE_KEY, value);
}

// One hit of an attack: the figure flinches and loses its share of the attack, in single precision
// so the shares of one attack add up to exactly the attack.
void Hit(Engine::Animator* animator, double& hp, int32_t attack, float fraction, BattleHpView* view) {
    SetStateType(animator, BattleManagePresenter::STATE_HIT);
    if (animator) {
        // The amount floats up from the figure (a view reads it with the trigger).
        animator->SetFloat(BattleManagePresenter::HIT_DAMAGE_KEY, static_cast<float>(attack) * fraction);
        animator->SetTrigger(BattleManagePresenter::HIT_KEY);
    }
    // This writes to the model's own status. A hero attack of 31 takes 7.75, 7.75 and 15.5, so
    // after the last share the status stands at the hit points CalcResult logged for that action.
    hp -= static_cast<float>(attack) * fraction;
    if (view) view->UpdateView(static_cast<float>(hp));
}

// The view-template tables name the template of each key; a key they do not list is taken as the
// template's own name.
std::string TemplateName(const std::string& key,
                         std::optional<std::string> (ViewTemplateDatabase::*lookup)(const std::string&)
                             const) {
    const auto database = ViewTemplateDatabase::Instance();
    if (!database) return key;
    // The lookup is a pointer to a member function, which lets one helper serve the background,
    // hero and villain tables.
    return ((*database).*lookup)(key).value_or(key);
}

Engine::GameObject* Place(Engine::Scene& scene, const std::string& key, Engine::GameObject* anchor) {
    if (!anchor) return nullptr;
    Engine::GameObject* made = scene.templates().Instantiate(key, *anchor);
    if (!made) {
        Engine::Log::Error("[Battle Manage Presenter] no view template " + key);
        return nullptr;
    }
    // Switched off while scale and position are reset, so the object becomes active with its final
    // placement.
    made->SetActive(false);
    made->rect.localScale = {1, 1};
    made->rect.anchoredPosition = {0, 0};
    made->SetActive(true);
    return made;
}

void PlaySound(const std::string& key) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(key);
}

}  // namespace

void BattleManagePresenter::OnEnable() {
    if (victoryPopupObj) victoryPopupObj->SetActive(false);
    if (defeatPopupObj) defeatPopupObj->SetActive(false);
    // Must be cleared at each opening, or StartEndRoutine would return early and the new battle
    // would never end.
    endRoutineStarted = false;
    if (!model) throw std::logic_error("BattleManagePresenter: no model");

    RoadBattlefield();
    model->SetupStatus();
    // One model serves every battle, so a GAME_OVER left from the last one has to go before Update
    // runs; it would be taken for a give-up.
    model->InitState();

    const int32_t world = StageHero().World();
    // The hero's gauge is scaled to a fixed 100, so a hero with 80 hit points settles at four
    // fifths. The villain's is scaled to its own starting hit points and opens full.
    if (heroHpView)
        heroHpView->SetupView(StringTableModel::GetString("BATTLE_TEXT_HERO_NAME"), 100,
                              static_cast<float>(model->heroStatus.hp));
    if (villainHpView) {
        const float villainHp = static_cast<float>(model->villainStatus.hp);
        villainHpView->SetupView(
            StringTableModel::GetString("BATTLE_TEXT_" + WorldSettingModel::GetVillainKey(world) + "_NAME"),
            villainHp, villainHp);
    }
    if (heroCoolTimeView) heroCoolTimeView->SetupView(static_cast<float>(model->heroStatus.cooltime));

    // The log has to be filled before the worker starts, since the worker only replays what it
    // finds there.
    CalcResult();
    workerRoutine = StartRoutine(BattleWorker());
}

void BattleManagePresenter::OnDisable() {
    workerRoutine.reset();
}

void BattleManagePresenter::RoadBattlefield() {
    Engine::Scene& s = scene();
    if (heroAnimator) s.Destroy(heroAnimator->gameObject());
    if (villainAnimator) s.Destroy(villainAnimator->gameObject());
    if (placedBackground) s.Destroy(*placedBackground);
    // When an anchor or template is missing the pointers stay null, and SetStateType and Hit then
    // skip the animation instead of reaching a destroyed object.
    heroAnimator = villainAnimator = nullptr;

    const int32_t world = StageHero().World();
    placedBackground = Place(s,
                             TemplateName(WorldSettingModel::GetBattleFieldKey(world),
                                          &ViewTemplateDatabase::GetStageBackgroundObject),
                             backgroundAncor);
    if (auto* hero =
            Place(s, TemplateName(HERO_TEMPLATE_KEY, &ViewTemplateDatabase::GetHeroObject), heroAnchor))
        heroAnimator = hero->GetComponentInChildren<Engine::Animator>(true);
    if (auto* villain = Place(
            s, TemplateName(WorldSettingModel::GetVillainKey(world), &ViewTemplateDatabase::GetVillainObject),
            villainAnchor))
        villainAnimator = villain->GetComponentInChildren<Engine::Animator>(true);
}

// Jumps from attack to attack instead of stepping through time: the shorter wait passes, its owner
// strikes, and the other's wait shrinks by as much. It works on copies of the hit points, so the
// model keeps its starting values for the replay. A fighter without hit points leaves the log
// empty, which ServeSkip relies on.
void BattleManagePresenter::CalcResult() {
    logList.clear();
    if (!model) return;
    const CharacterStatus& h = model->heroStatus;
    const CharacterStatus& v = model->villainStatus;
    if (v.hp <= 0 || h.hp <= 0) return;

    // Statuses may come from anywhere (a buff, a test, a board): a fighter without a positive cool time
    // would strike forever at one instant, and a hero without attack would never win.
    const double heroCooltime = std::max(h.cooltime, BattleManageModel::MIN_COOLTIME);
    const double villainCooltime = std::max(v.cooltime, BattleManageModel::MIN_COOLTIME);
    const int32_t heroAttack = std::max(h.attack, 1);
    const int32_t villainAttack = std::max(v.attack, 0);

    double hHp = h.hp;
    double vHp = v.hp;
    double hWait = std::max(h.remainCooltime, 0.0);
    double vWait = std::max(v.remainCooltime, 0.0);
    double t = 0;
    // The cap ends fights that would drag on. Both fighters then still stand, and since the
    // villain has hit points left the battle counts as a defeat.
    while (logList.size() < MAX_ACTION_COUNT) {
        // A tie goes to the hero. With cool times and first waits of 2 and 3, the hero strikes at
        // 2, the villain at 3, the hero at 4, and at 6 both are due: the hero strikes first, then
        // the villain with a deltaTime of 0, unless that blow ended the fight.
        if (hWait <= vWait) {
            t += hWait;
            vHp -= heroAttack;
            logList.push_back({hHp, heroCooltime, vHp, ActionLog::HERO_ACTION, t, hWait});
            // Checked after the entry is logged, so the last entry holds the deciding blow and
            // ServeSkip can read the outcome from it.
            if (vHp <= 0) return;
            vWait -= hWait;
            hWait = heroCooltime;
        } else {
            t += vWait;
            // Reduced before logging, because the entry records the hero's wait as it stands right
            // after this strike.
            hWait -= vWait;
            hHp -= villainAttack;
            logList.push_back({hHp, hWait, vHp, ActionLog::VILLAIN_ACTION, t, vWait});
            if (hHp <= 0) return;
            vWait = villainCooltime;
        }
    }
}

// Turns battle time into waiting time: at a time scale of 2, a wait of 1 second takes 0.5.
double BattleManagePresenter::PacedSeconds(double seconds) const {
    const double scale = model ? model->timeScale() : 1.0;
    return seconds / scale;
}

Engine::Routine BattleManagePresenter::BattleWorker() {
    co_await Engine::WaitSeconds{PacedSeconds(START_WAIT_SECONDS)};
    for (size_t i = 0; i < logList.size(); ++i) {
        // A copy, because the entry is read again after several waits and must not depend on
        // logList staying as it is.
        const ActionLog e = logList[i];
        if (heroCoolTimeView) {
            // Read anew for each action and matched to the wait below: at scale 2 the wait is
            // halved and the gauge runs twice as fast, so both cover the same deltaTime. A speed
            // change during a wait takes effect from the next one.
            heroCoolTimeView->playSpeed = model->timeScale();
            heroCoolTimeView->isPlay = true;
        }
        co_await Engine::WaitSeconds{PacedSeconds(static_cast<float>(e.deltaTime))};
        Engine::Log::Debug(Engine::TextFormat::Format("{0} | {1} - {2} | {3}", e.actionType, e.heroHp,
                                                      e.villainHp, e.deltaTime));
        // The animation waits below are not part of the logged battle time, so the gauge stands
        // still through them.
        if (heroCoolTimeView) heroCoolTimeView->isPlay = false;

        if (e.actionType == ActionLog::HERO_ACTION) {
            // The same floor as in CalcResult, as is the villain's floor of 0 below; different
            // ones would let the replayed hit points drift from the log.
            const int32_t attack = std::max(model->heroStatus.attack, 1);
            SetStateType(heroAnimator, STATE_ATTACK);
            co_await Engine::WaitSeconds{PacedSeconds(0.06666667f)};
            Hit(villainAnimator, model->villainStatus.hp, attack, 0.25f, villainHpView);
            co_await Engine::WaitSeconds{PacedSeconds(0.1f)};
            Hit(villainAnimator, model->villainStatus.hp, attack, 0.25f, villainHpView);
            co_await Engine::WaitSeconds{PacedSeconds(0.21666667f)};
            Hit(villainAnimator, model->villainStatus.hp, attack, 0.5f, villainHpView);
            co_await Engine::WaitSeconds{PacedSeconds(0.33333334f)};
        } else {
            const int32_t attack = std::max(model->villainStatus.attack, 0);
            SetStateType(villainAnimator, STATE_ATTACK);
            co_await Engine::WaitSeconds{PacedSeconds(0.1f)};
            Hit(heroAnimator, model->heroStatus.hp, attack, 0.5f, heroHpView);
            co_await Engine::WaitSeconds{PacedSeconds(0.21666667f)};
            Hit(heroAnimator, model->heroStatus.hp, attack, 0.5f, heroHpView);
            co_await Engine::WaitSeconds{PacedSeconds(0.18333334f)};
        }
        // Sets the gauge to the logged value: full again after a hero attack, and after a villain
        // attack the exact rest, which removes any error from counting in frames.
        if (heroCoolTimeView) heroCoolTimeView->UpdateView(static_cast<float>(e.heroRemainTime));
    }
    // The routine is about to finish, so its id is dropped before the ending starts and StopWorker
    // has nothing stale to stop.
    workerRoutine.reset();
    StartEndRoutine(model->villainStatus.hp <= 0);
}

void BattleManagePresenter::Update() {
    if (!model) return;
    // Served before the give-up check: if both come in one frame and the skip starts an ending,
    // the computed outcome stands.
    if (model->battleSkipTriggered) ServeSkip();
    // Giving up ends the battle as a defeat; the table decides whether the give-up took effect.
    if (!endRoutineStarted && model->CurrentState() == BattleState::GAME_OVER) {
        // Without this the replay would go on landing hits behind the defeat popup.
        StopWorker();
        StartEndRoutine(false);
    }
}

void BattleManagePresenter::ServeSkip() {
    if (endRoutineStarted) {
        // The result is already showing, so the request is dropped rather than left set.
        model->battleSkipTriggered = false;
        return;
    }
    StopWorker();
    // When the log has to be computed first, battleSkipTriggered stays set, and the next Update
    // comes back here to jump to the outcome.
    if (logList.empty()) {
        CalcResult();
        // A fight that cannot be computed (a fighter without hit points) ends at once by those.
        if (logList.empty()) {
            model->battleSkipTriggered = false;
            StartEndRoutine(model->villainStatus.hp <= 0);
        }
        return;
    }
    // Assigned rather than subtracted, so hits already replayed before the skip are not counted
    // twice.
    model->heroStatus.hp = logList.back().heroHp;
    model->villainStatus.hp = logList.back().villainHp;
    model->battleSkipTriggered = false;
    // The gauges jump to the outcome with the statuses, or the result would stand over the hit points of
    // the moment of the skip.
    if (heroHpView) heroHpView->UpdateView(static_cast<float>(model->heroStatus.hp));
    if (villainHpView) villainHpView->UpdateView(static_cast<float>(model->villainStatus.hp));
    StartEndRoutine(model->villainStatus.hp <= 0);
}

void BattleManagePresenter::StopWorker() {
    if (workerRoutine) StopRoutine(*workerRoutine);
    workerRoutine.reset();
    // The worker may have been stopped during a wait in which the gauge was running, and nothing
    // else would halt it.
    if (heroCoolTimeView) heroCoolTimeView->isPlay = false;
}

void BattleManagePresenter::StartEndRoutine(bool win) {
    // A second ending would show another result and, after a win, pay the reward and advance the
    // stage count again.
    if (endRoutineStarted) return;
    endRoutineStarted = true;
    StartRoutine(win ? OnBattleWin() : OnBattleLose());
}

// Contains no waits, so popup, reward, new boards and saves all happen in one pass.
Engine::Routine BattleManagePresenter::OnBattleWin() {
    if (victoryPopupObj) victoryPopupObj->SetActive(true);
    if (defeatPopupObj) defeatPopupObj->SetActive(false);
    if (auto* sound = SoundManager::Instance()) sound->StopBGM();
    PlaySound("SFX_VICTORY_POPUP");
    SetStateType(heroAnimator, STATE_WINNER);
    SetStateType(villainAnimator, STATE_LOSER);

    UserState* user = GlobalModel::UserState();
    AppState* app = GlobalModel::AppState();
    if (!user || !app) throw std::logic_error("BattleManagePresenter::OnBattleWin: no stores");
    // Read before the stage counts and boards change below, so the victory is reported for the
    // battle just fought.
    const int32_t w = StageHero().World();
    const int32_t s = StageHero().Stage();
    AnalyticsManager::OnVictoryGame(w, s);

    user->SetCredit(Engine::Saturating::Add(
        user->Credit(), Mirel_Utils::RemoteConfigAccess::GetValue(REWARD_COIN_AMOUNT_KEY).LongValue()));
    user->SetIsLastGameWin(true);
    // A race left over from yesterday is renewed first, or this win would count toward it and then be
    // wiped with it.
    if (user->RenewDailyRace()) GameSaves::Current().SaveUserState();
    DailyRaceData race = user->DailyRace();
    race.currentProgress = Engine::Saturating::Add<int64_t>(race.currentProgress, 1);
    user->SetDailyRace(race);
    app->dailyRaceTriggered = true;
    user->UpdateStageCountList(w);
    GameSaves::Current().SaveUserStageCount();
    // Follows UpdateStageCountList so that the new boards, like the leaderboard score further
    // down, use the count that includes this win.
    app->GenerateAllBoard(w, user->StageCountList().at(static_cast<size_t>(w)));
    GameSaves::Current().SaveBoardData(w);
    GameSaves::Current().SaveUserLastGameResult();
    GameSaves::Current().SaveUserDailyRaceData();
    RatingManager::RequestRating();
    LeaderBoardUtils::UpdateWorldBoardScore(w, user->StageCountList().at(static_cast<size_t>(w)));
    co_return;
}

// Reached by a lost fight, by giving up and by a fight cut off at the action limit. It pays no
// reward and leaves race progress and stage counts alone.
Engine::Routine BattleManagePresenter::OnBattleLose() {
    if (defeatPopupObj) defeatPopupObj->SetActive(true);
    if (victoryPopupObj) victoryPopupObj->SetActive(false);
    if (auto* sound = SoundManager::Instance()) sound->StopBGM();
    PlaySound("SFX_DEFEAT_POPUP");
    SetStateType(heroAnimator, STATE_LOSER);
    SetStateType(villainAnimator, STATE_WINNER);
    const InGameUserModel& hero = StageHero();
    // After a give-up the statuses hold the hit points of that moment; after a full replay or a
    // skip they hold the computed outcome.
    AnalyticsManager::OnDefeatGame(hero.World(), hero.Stage(), model->heroStatus, model->villainStatus);
    GameSaves::Current().SaveUserDailyRaceData();
    co_return;
}

}  // namespace App
