#pragma once
// The state of the running app: the page and popup shown, the world in focus, the settings toggles, the
// server clock and, per world, the boards the world's next stage is played on. Observers receive the
// whole store at most once per frame (AsObservable). Only the toggles outlive the run, as preferences.

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "stage/model/BoardData_V1.h"
#include "core/model/ChangeSubject.h"
#include "core/MiniPopupType.h"
#include "core/PageType.h"
#include "engine/Component.h"
#include "rx/Observable.h"

namespace App {

class QuestBoardModel;
class DungeonBoardModel;
class ReinforceBoardModel;
class AdventureBoardModel;

class AppState : public Engine::Component {
public:
    static constexpr const char* BGM_ACTIVE_KEY = "BGM_ACTIVE";
    static constexpr const char* SFX_ACTIVE_KEY = "SFX_ACTIVE";
    static constexpr const char* PUSH_ACTIVE_KEY = "PUSH_ACTIVE";
    static constexpr const char* VIBE_ACTIVE_KEY = "VIBE_ACTIVE";

    AppState();

    ChangeSubjectPtr Subject;
    // A won stage asks the daily race popup to open by itself; no notification.
    bool dailyRaceTriggered = true;

    // The current board of each kind for every world, each on its own child object of this store.
    std::vector<QuestBoardModel*> QuestBoardList;
    std::vector<DungeonBoardModel*> DungeonBoardList;
    std::vector<ReinforceBoardModel*> ReinforceBoardList;
    std::vector<AdventureBoardModel*> AdventureBoardList;
    // Per world, the position of its world skill board in the world's pool.
    std::vector<int32_t> worldSkillList;

    // --- Observation ---
    // This store, the frame after a change (a further change restarts the wait), starting with it at
    // subscription.
    Rx::Observable<AppState*> AsObservable();

    // --- Settings toggles (each also writes its preference, 1 or 0) ---
    bool IsBgmActive() const { return isBgmActive; }
    void SetIsBgmActive(bool value);
    bool IsSfxActive() const { return isSfxActive; }
    void SetIsSfxActive(bool value);
    // Grants or revokes the notification consent before writing the preference.
    bool IsPushActive() const { return isPushActive; }
    void SetIsPushActive(bool value);
    bool IsVibeActive() const { return isVibeActive; }
    void SetIsVibeActive(bool value);

    // --- Pages and popups ---
    PageType CurrentPage() const { return currentPage; }
    void SetCurrentPage(PageType value);
    MiniPopupType CurrentPopup() const { return currentPopup; }
    void SetCurrentPopup(MiniPopupType value);
    // The payload of the popup being opened; empty when absent.
    const std::any& PopupData() const { return popupData; }
    void SetPopupData(std::any value);
    bool IsSavingPopupOpened() const { return isSavingPopupOpened; }
    void SetIsSavingPopupOpened(bool value);
    bool IsLoadingPopupOpened() const { return isLoadingPopupOpened; }
    void SetIsLoadingPopupOpened(bool value);
    bool IsForceUpdatePopupOpened() const { return isForceUpdatePopupOpened; }
    void SetIsForceUpdatePopupOpened(bool value);
    bool IsIAMOpened() const { return isIAMOpened; }
    void SetIsIAMOpened(bool value);
    bool IsTutorialOpened() const { return isTutorialOpened; }
    void SetIsTutorialOpened(bool value);

    // --- Worlds ---
    // The larger of the stored value and the world settings' count (the stored value alone before the
    // settings are loaded). A negative value is ignored.
    int32_t MaxWorldCount() const;
    void SetMaxWorldCount(int32_t value);
    // A value outside 0..MaxWorldCount()-1 is ignored.
    int32_t FocusedWorld() const { return focusedWorld; }
    void SetFocusedWorld(int32_t value);

    // --- Server clock (seconds) ---
    int64_t UpdatedServerTime() const { return updatedServerTime; }
    void SetUpdatedServerTime(int64_t value);
    int64_t LocalTimeSnapshot() const { return localTimeSnapshot; }
    void SetLocalTimeSnapshot(int64_t value);
    // Keeps the server time and the device clock it arrived at.
    void UpdateTimestampData(int64_t _timestamp);
    // The server's time now: the last server time plus the device seconds passed since; the device
    // clock before any server time has arrived.
    int64_t GetCurrentTimeStamp() const;
    // The device's clock: seconds from 1970 seen in local time to the local time now, in 32 bits.
    static int64_t DeviceClock();

    // --- World boards ---
    // World indexes outside the lists throw std::out_of_range.
    // Grows the per-world lists to the world count; they never shrink.
    void UpdateWorldSize();
    void GenerateAllBoard();
    void GenerateAllBoard(int32_t _world, int32_t _stage);
    void GenerateQuestBoard(int32_t _world, int32_t _stage);
    void GenerateDungeonBoard(int32_t _world, int32_t _stage);
    void GenerateReinforceBoard(int32_t _world, int32_t _stage);
    void GenerateAdventureBoard(int32_t _world, int32_t _stage);
    // Moves the world on to the next board of its pool, wrapping to the first.
    void GenerateWorldSkillBoard(int32_t _world, int32_t _stage);
    QuestBoardModel* GetQuestBoard(int32_t _world) const;
    DungeonBoardModel* GetDungeonBoard(int32_t _world) const;
    ReinforceBoardModel* GetReinforceBoard(int32_t _world) const;
    AdventureBoardModel* GetAdventureBoard(int32_t _world) const;
    // The stored board of the world takes over the given board's content (copied, so the two boards
    // never change each other).
    void CopyFrom(int32_t _world, const QuestBoardModel& _ori);
    void CopyFrom(int32_t _world, const DungeonBoardModel& _ori);
    void CopyFrom(int32_t _world, const ReinforceBoardModel& _ori);
    void CopyFrom(int32_t _world, const AdventureBoardModel& _ori);
    // Restores every world's boards from its record, or generates them for the world's current stage
    // when no records are given. Fewer records than worlds throw std::out_of_range.
    void SetupState(const std::optional<std::vector<Core::BoardData_V1>>& _data);

protected:
    void OnEnable() override;

private:
    void NotifyChange() const;
    void SetToggle(bool& field, bool value, const char* key);

    bool isBgmActive = true;
    bool isSfxActive = true;
    bool isPushActive = true;
    bool isVibeActive = true;
    PageType currentPage = PageType::SPLASH;
    int32_t maxWorldCount = 3;
    int32_t focusedWorld = 0;
    MiniPopupType currentPopup = MiniPopupType::NONE;
    std::any popupData;
    bool isSavingPopupOpened = false;
    bool isLoadingPopupOpened = false;
    bool isForceUpdatePopupOpened = false;
    bool isIAMOpened = false;
    bool isTutorialOpened = false;
    int64_t updatedServerTime = -1;
    int64_t localTimeSnapshot = -1;
};

}  // namespace App
