/*
 * Holds the state shared by the game's views, the server-based time and the stored boards of each
 * world. A setter that accepts its value writes the field and then signals Subject, which
 * AsObservable turns into at most one notification per frame burst. Boards live as components on
 * child objects and are reached by world index; UpdateWorldSize has to create them before they are
 * generated, copied into or restored by SetupState. That needs loaded world settings, because the
 * world count comes from WorldSettingModel.
 */
#include "core/AppState.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "config/WorldSettingModel.h"
#include "core/GlobalModel.h"
#include "core/TimeUtils.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "platform/Clock.h"
#include "rx/Unit.h"
#include "stage/model/AdventureBoardModel.h"
#include "stage/model/DungeonBoardModel.h"
#include "stage/model/QuestBoardModel.h"
#include "stage/model/ReinforceBoardModel.h"
#include "worldboards/model/WorldBoardDatabase.h"

namespace App {

namespace {

// The stored world board takes a copy of the grid's content (never shared with a working copy).
void CopyGridContent(GridBoardModel& board, const GridBoardModel& ori) {
    // Only the content is replaced; the board component stays the same object, so pointers from
    // the getters remain valid.
    board.tileMatrix = ori.tileMatrix;
    board.doubleTilePattern = ori.doubleTilePattern;
    board.rewardList = ori.rewardList;
}

// Turns a bad world index into an exception that names the board kind, instead of an out-of-bounds
// read. With 3 worlds, 0 to 2 pass, while -1 and 3 throw.
template <class Board>
Board* BoardAt(const std::vector<Board*>& list, int32_t _world, const char* kind) {
    if (_world < 0 || static_cast<size_t>(_world) >= list.size()) {
        throw std::out_of_range(Engine::TextFormat::Format("[AppState] no {0} for world {1} ({2} worlds)",
                                                           kind, _world, list.size()));
    }
    return list[_world];
}

// Adds only what is lacking and keeps existing boards in place: a list of 2 grown to 4 gains
// holders numbered 2 and 3. A smaller count removes nothing. The list holds plain pointers; the
// components belong to their holder objects.
template <class Board>
void Grow(Engine::GameObject& owner, std::vector<Board*>& list, size_t count, const char* kind) {
    while (list.size() < count) {
        Engine::GameObject& holder = owner.CreateChild(std::string(kind) + "_" + std::to_string(list.size()));
        list.push_back(&holder.template AddComponent<Board>());
    }
}

// The world's current stage; a world the saved progress does not reach yet is at its first stage.
int32_t CurrentStageOf(int32_t _world) {
    auto* user = GlobalModel::UserState();
    // Without a user state, boards are generated for the first stage.
    if (!user) return 0;
    const auto& counts = user->StageCountList();
    return static_cast<size_t>(_world) < counts.size() ? counts[_world] : 0;
}

}  // namespace

AppState::AppState() : Subject(std::make_shared<ChangeSubject>()) {}

// The throttle merges several setter calls into one emission, and StartWith comes after it so that
// a new subscriber gets the current state at once. The raw this is captured, so a subscription
// must not outlive this component.
Rx::Observable<AppState*> AppState::AsObservable() {
    return Subject->AsObservable()
        .Select([this](const Rx::Unit&) { return this; })
        .ThrottleFrame(1)
        .StartWith(this);
}

void AppState::NotifyChange() const {
    Subject->OnNext(Rx::Unit{});
}

// An absent preference reads as on, and a stored number other than 1 as off. Going through the
// setters also normalises the store: a stored 2 reads as off and is rewritten as 0.
void AppState::OnEnable() {
    auto& prefs = scene().preferences();
    SetIsBgmActive(prefs.GetInt(BGM_ACTIVE_KEY, 1) == 1);
    SetIsSfxActive(prefs.GetInt(SFX_ACTIVE_KEY, 1) == 1);
    SetIsPushActive(prefs.GetInt(PUSH_ACTIVE_KEY, 1) == 1);
    SetIsVibeActive(prefs.GetInt(VIBE_ACTIVE_KEY, 1) == 1);
}

// The field and the preference are both updated before observers are told. The notification goes
// out even when the value did not change.
void AppState::SetToggle(bool& field, bool value, const char* key) {
    field = value;
    // A preference that already reads as this value (an absent one reads as on) is not written again,
    // so starting the game with its defaults creates no file.
    auto& preferences = scene().preferences();
    const int32_t stored = value ? 1 : 0;
    // The default of 1 must match the one in OnEnable; otherwise switching a toggle off for the
    // first time could be taken as already stored and be lost at the next start.
    if (preferences.GetInt(key, 1) != stored) preferences.SetInt(key, stored);
    NotifyChange();
}

void AppState::SetIsBgmActive(bool value) {
    SetToggle(isBgmActive, value, BGM_ACTIVE_KEY);
}
void AppState::SetIsSfxActive(bool value) {
    SetToggle(isSfxActive, value, SFX_ACTIVE_KEY);
}

void AppState::SetIsPushActive(bool value) {
    SetToggle(isPushActive, value, PUSH_ACTIVE_KEY);
}

void AppState::SetIsVibeActive(bool value) {
    SetToggle(isVibeActive, value, VIBE_ACTIVE_KEY);
}

// Like the plain setters below, this notifies without comparing old and new values, so observers
// may see the same state again.
void AppState::SetCurrentPage(PageType value) {
    currentPage = value;
    NotifyChange();
}

void AppState::SetCurrentPopup(MiniPopupType value) {
    currentPopup = value;
    NotifyChange();
}

// The value is type-erased: a reader has to any_cast to exactly the type that was stored here.
void AppState::SetPopupData(std::any value) {
    popupData = std::move(value);
    NotifyChange();
}

void AppState::SetIsSavingPopupOpened(bool value) {
    isSavingPopupOpened = value;
    NotifyChange();
}

void AppState::SetIsLoadingPopupOpened(bool value) {
    isLoadingPopupOpened = value;
    NotifyChange();
}

void AppState::SetIsForceUpdatePopupOpened(bool value) {
    isForceUpdatePopupOpened = value;
    NotifyChange();
}

void AppState::SetIsIAMOpened(bool value) {
    isIAMOpened = value;
    NotifyChange();
}

void AppState::SetIsTutorialOpened(bool value) {
    isTutorialOpened = value;
    NotifyChange();
}

// Before the world settings load, only the local count is used, as GetWorldCount would throw then.
// Afterwards the larger one wins: local 3 and settings 5 give 5, local 3 and settings 2 give 3.
int32_t AppState::MaxWorldCount() const {
    auto* settings = WorldSettingModel::Instance();
    if (!settings || !settings->settings) return maxWorldCount;
    return std::max(maxWorldCount, WorldSettingModel::GetWorldCount());
}

// A negative count is dropped silently, without a notification.
void AppState::SetMaxWorldCount(int32_t value) {
    if (value < 0) return;
    maxWorldCount = value;
    NotifyChange();
}

// Accepts indices from 0 to MaxWorldCount() - 1; anything else leaves the focus as it was and
// notifies nobody.
void AppState::SetFocusedWorld(int32_t value) {
    if (value < 0 || value >= MaxWorldCount()) return;
    focusedWorld = value;
    NotifyChange();
}

void AppState::SetUpdatedServerTime(int64_t value) {
    updatedServerTime = value;
    NotifyChange();
}

void AppState::SetLocalTimeSnapshot(int64_t value) {
    localTimeSnapshot = value;
    NotifyChange();
}

// The two values form a pair: the server time and the device time at which it arrived. Updating
// one without the other would shift every result of GetCurrentTimeStamp.
void AppState::UpdateTimestampData(int64_t _timestamp) {
    SetUpdatedServerTime(_timestamp);
    SetLocalTimeSnapshot(DeviceClock());
}

// Server time plus the device time elapsed since the snapshot. With server time 1000 taken at
// device time 990, a device clock of 1050 gives 1000 + (1050 - 990) = 1060. Both device readings
// come from DeviceClock, so a constant error of the device clock cancels out.
int64_t AppState::GetCurrentTimeStamp() const {
    using Engine::Saturating;
    return Saturating::Add(updatedServerTime, Saturating::Subtract(DeviceClock(), localTimeSnapshot));
}

int64_t AppState::DeviceClock() {
    // Read once per frame: every view and rule of a frame sees the same second.
    auto& scene = Engine::Scene::Current();
    // The cache is per thread, so it needs no lock. The scene's serial is part of the key because
    // another scene can reach the same frame number.
    thread_local uint64_t frameScene = 0;
    thread_local int64_t frameCount = -1;
    thread_local int64_t frameStamp = 0;
    // Outside a frame this shortcut is skipped and the clock is read again on each call.
    if (scene.InFrame() && scene.Serial() == frameScene && scene.time().frameCount == frameCount) return frameStamp;

    // A clock registered with the scene's services takes precedence over the system clock.
    const Platform::Clock* clock = scene.services().Get<Platform::Clock>();
    if (!clock) clock = &Platform::Clock::System();
    using Mirel_Utils::TimeUtils;
    // The local-time round trip costs two time-zone conversions: it is done again only when the second
    // the clock shows or the zone changes.
    thread_local int64_t lastNow = 0;
    thread_local int64_t lastStamp = 0;
    thread_local std::string lastZone;
    // Marks the first call, when lastNow and lastStamp hold no real reading yet and a clock
    // showing 0 would otherwise look like a match.
    thread_local bool known = false;
    const int64_t now = clock->Now();
    const char* tz = std::getenv("TZ");
    const std::string_view zone = tz ? tz : "\n";  // unset differs from every value
    if (!known || now != lastNow || zone != lastZone) {
        lastStamp = TimeUtils::DateTimeToUnixTimeStamp(TimeUtils::UnixTimeStampToDateTime(static_cast<double>(now)));
        lastNow = now;
        // Copied into a string because the view points into the environment's own storage, which
        // may change later.
        lastZone = zone;
        known = true;
    }
    // Only a reading made inside a frame is kept for that frame; one made between frames must not
    // fix the time of the next.
    if (scene.InFrame()) {
        frameScene = scene.Serial();
        frameCount = scene.time().frameCount;
        frameStamp = lastStamp;
    }
    return lastStamp;
}

// Safe to repeat, as it does nothing once the lists are long enough, so callers run it before
// touching a world. A negative count is raised to 0 first; cast to size_t it would become a huge
// number. New worlds start at skill board 0 and existing positions are kept.
void AppState::UpdateWorldSize() {
    const auto count = static_cast<size_t>(std::max(0, WorldSettingModel::GetWorldCount()));
    Grow(gameObject(), QuestBoardList, count, "QuestBoardModel");
    Grow(gameObject(), DungeonBoardList, count, "DungeonBoardModel");
    Grow(gameObject(), ReinforceBoardList, count, "ReinforceBoardModel");
    Grow(gameObject(), AdventureBoardList, count, "AdventureBoardModel");
    if (worldSkillList.size() < count) worldSkillList.resize(count, 0);
}

// The lists are sized first because the generators below look boards up by index and throw when
// one is not there.
void AppState::GenerateAllBoard() {
    UpdateWorldSize();
    const int32_t count = WorldSettingModel::GetWorldCount();
    for (int32_t world = 0; world < count; ++world) GenerateAllBoard(world, CurrentStageOf(world));
}

// Replaces the four boards of one world and moves its skill board one position on, so each call
// has an effect on that position too.
void AppState::GenerateAllBoard(int32_t _world, int32_t _stage) {
    GenerateQuestBoard(_world, _stage);
    GenerateDungeonBoard(_world, _stage);
    GenerateReinforceBoard(_world, _stage);
    GenerateAdventureBoard(_world, _stage);
    GenerateWorldSkillBoard(_world, _stage);
}

// Works on the stored board in place. Like the other three board generators, it throws for a world
// without a board and does not signal Subject itself.
void AppState::GenerateQuestBoard(int32_t _world, int32_t _stage) {
    auto* board = GetQuestBoard(_world);
    board->GenerateBoard(_world, _stage);
    board->GenerateReward(_world, _stage);
}

void AppState::GenerateDungeonBoard(int32_t _world, int32_t _stage) {
    auto* board = GetDungeonBoard(_world);
    board->GenerateBoard(_world, _stage);
    board->GenerateReward(_world, _stage);
}

void AppState::GenerateReinforceBoard(int32_t _world, int32_t _stage) {
    auto* board = GetReinforceBoard(_world);
    board->GenerateBoard(_world, _stage);
    board->GenerateReward(_world, _stage);
}

void AppState::GenerateAdventureBoard(int32_t _world, int32_t _stage) {
    auto* board = GetAdventureBoard(_world);
    board->GenerateBoard(_world, _stage);
    board->GenerateReward(_world, _stage);
}

// The stage has no influence: the world's boards are taken in turn from its pool. With a pool of 3
// the position goes 0, 1, 2, 0.
void AppState::GenerateWorldSkillBoard(int32_t _world, int32_t) {
    if (_world < 0 || static_cast<size_t>(_world) >= worldSkillList.size()) {
        throw std::out_of_range(
            Engine::TextFormat::Format("[AppState] no world skill board for world {0}", _world));
    }
    const int32_t poolSize = WorldBoardDatabase::GetBoardPoolSize(_world);
    int32_t& index = worldSkillList[_world];
    // An empty pool gives 0, which also avoids a modulo by zero. The modulo brings back a position
    // left over from a larger pool: 7 in a pool of 3 becomes 8 % 3 = 2.
    index = poolSize > 0 ? (index + 1) % poolSize : 0;
}

// This and the next three getters throw out_of_range for an unknown world, so callers need no null
// test for that case. The pointer is not owned by the caller.
QuestBoardModel* AppState::GetQuestBoard(int32_t _world) const {
    return BoardAt(QuestBoardList, _world, "QuestBoard");
}

DungeonBoardModel* AppState::GetDungeonBoard(int32_t _world) const {
    return BoardAt(DungeonBoardList, _world, "DungeonBoard");
}

ReinforceBoardModel* AppState::GetReinforceBoard(int32_t _world) const {
    return BoardAt(ReinforceBoardList, _world, "ReinforceBoard");
}

AdventureBoardModel* AppState::GetAdventureBoard(int32_t _world) const {
    return BoardAt(AdventureBoardList, _world, "AdventureBoard");
}

// Sizes the lists first, so a world known to the settings has a board to copy into; an index
// beyond them still throws.
void AppState::CopyFrom(int32_t _world, const QuestBoardModel& _ori) {
    UpdateWorldSize();
    CopyGridContent(*GetQuestBoard(_world), _ori);
}

void AppState::CopyFrom(int32_t _world, const DungeonBoardModel& _ori) {
    UpdateWorldSize();
    CopyGridContent(*GetDungeonBoard(_world), _ori);
}

// This board keeps a sequence in place of a tile grid, so the shared grid copy does not fit it.
void AppState::CopyFrom(int32_t _world, const ReinforceBoardModel& _ori) {
    UpdateWorldSize();
    auto* board = GetReinforceBoard(_world);
    board->reinforceSequnce = _ori.reinforceSequnce;
    board->rewardList = _ori.rewardList;
}

// Also sequence-based; the sequence and its rewards are copied together so that they stay matched.
void AppState::CopyFrom(int32_t _world, const AdventureBoardModel& _ori) {
    UpdateWorldSize();
    auto* board = GetAdventureBoard(_world);
    board->adventureSequnce = _ori.adventureSequnce;
    board->rewardList = _ori.rewardList;
}

// Fills the boards of every world either from saved records, matched by index, or by generating
// them when there is no saved data. Records beyond the current world count are ignored. A restored
// skill position is taken as saved, not advanced as generation does.
void AppState::SetupState(const std::optional<std::vector<Core::BoardData_V1>>& _data) {
    UpdateWorldSize();
    const int32_t count = WorldSettingModel::GetWorldCount();
    for (int32_t world = 0; world < count; ++world) {
        // The choice depends on the whole save, not on a single world: with data present, no world
        // is generated.
        if (!_data) {
            GenerateAllBoard(world, CurrentStageOf(world));
            continue;
        }
        // Fewer records than worlds is an error: 3 records for 4 worlds throws at world 3, after
        // worlds 0 to 2 have been overwritten.
        if (static_cast<size_t>(world) >= _data->size()) {
            throw std::out_of_range(Engine::TextFormat::Format(
                "[AppState] no saved boards for world {0} ({1} records)", world, _data->size()));
        }
        const Core::BoardData_V1& record = (*_data)[world];
        auto* quest = GetQuestBoard(world);
        quest->tileMatrix = record.questBoardTileMatrix;
        quest->doubleTilePattern = record.questDoubleTilePattern;
        quest->rewardList = record.questRewardList;
        auto* dungeon = GetDungeonBoard(world);
        dungeon->tileMatrix = record.dungeonBoardTileMatrix;
        dungeon->doubleTilePattern = record.dungeonDoubleTilePattern;
        dungeon->rewardList = record.dungeonRewardList;
        auto* reinforce = GetReinforceBoard(world);
        reinforce->reinforceSequnce = record.reinforceBoardSequnce;
        reinforce->rewardList = record.reinforceRewardList;
        auto* adventure = GetAdventureBoard(world);
        adventure->adventureSequnce = record.adventureBoardSequnce;
        adventure->rewardList = record.adventureRewardList;

        // A saved position outside the pool (the pool shrank since) would name no board: start the pool over.
        const int32_t poolSize = WorldBoardDatabase::GetBoardPoolSize(world);
        int32_t index = record.worldSkilIndex;
        // An empty pool has no valid position, so 0 is used without a warning.
        if (poolSize <= 0) {
            index = 0;
        } else if (index < 0 || index >= poolSize) {
            // The load goes on with a warning, since the position can be replaced without losing
            // the saved boards: 7 in a pool of 5 becomes 0.
            Engine::Log::Warning(Engine::TextFormat::Format(
                "[AppState] saved world skill board {0} of world {1} is outside its pool of {2}; using 0",
                index, world, poolSize));
            index = 0;
        }
        // The index is now within the pool, or 0 when the pool is empty. UpdateWorldSize at the
        // top made sure this entry exists.
        worldSkillList[world] = index;
    }
}

}  // namespace App
