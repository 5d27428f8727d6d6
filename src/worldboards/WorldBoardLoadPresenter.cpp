#include "worldboards/WorldBoardLoadPresenter.h"

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalEventStream.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "stage/model/InGameUserModel.h"
#include "worldboards/WorldBoardTextKeys.h"
#include "worldboards/model/WorldBoardDatabase.h"
#include "worldboards/model/WorldBoardModel.h"

namespace App {

std::string WorldBoardLoadPresenter::GetUpperName(const std::string& _name) {
    return WorldBoardTextKeys::GetUpperName(_name);
}

void WorldBoardLoadPresenter::OnEnable() {
    PlaceBoard();
    StringTableModel::AsObservable().Subscribe([this](const std::string&) { ShowTexts(); }).AddTo(this);
    if (trigger)
        trigger->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) {
                // Reads toastText at the time of the click, so it raises the text of the current
                // board and language.
                if (!toastText.empty()) Mirel_Utils::GlobalEventStream::DispatchEvent(EVENT_NAME, toastText);
            })
            .AddTo(this);
}

// The placed board is left switched on under the anchor: it sleeps and wakes with the page, after this
// presenter (which has put it back as built by then). Switching it off here would leave its components
// enabled, as the page above is already off.
void WorldBoardLoadPresenter::OnDisable() {}

void WorldBoardLoadPresenter::DropBoard() {
    // Off first, so that the page's waking passes it over.
    if (board) {
        board->SetActive(false);
        board->Destroy();
    }
    board = nullptr;
    boardModel = nullptr;
    placedKey.clear();
}

void WorldBoardLoadPresenter::PlaceBoard() {
    // The board of the last opening is kept asleep; it is reused only for the same template, put back as the
    // template built it (the board's presenter then resets it as it resets a new one).
    const std::optional<std::string> key = BoardKey();
    if (board && key && *key == placedKey && !board->IsDestroyRequested()) {
        if (boardModel) boardModel->PutBackAsBuilt();
        WakeBoard();
        return;
    }
    DropBoard();
    upperName.clear();
    ShowTexts();
    if (!anchor) {
        Engine::Log::Error("[WorldBoardLoadPresenter] no anchor to place the world skill board on");
        return;
    }
    auto* stage = GlobalModel::InGameState();
    auto* app = GlobalModel::AppState();
    if (!stage || !stage->InGameUser || !app) return;
    const int32_t world = stage->InGameUser->World();
    if (world < 0 || static_cast<size_t>(world) >= app->worldSkillList.size()) {
        Engine::Log::Warning("[WorldBoardLoadPresenter] world " + std::to_string(world) +
                             " has no world skill board position");
        return;
    }
    if (!key) return;
    board = scene().templates().Instantiate(*key, *anchor);
    if (!board) return;
    board->SetActive(false);
    placedKey = *key;
    boardModel = board->GetComponentInChildren<WorldBoardModel>(true);
    if (boardModel) boardModel->KeepAsBuilt();
    WakeBoard();
}

std::optional<std::string> WorldBoardLoadPresenter::BoardKey() const {
    auto* stage = GlobalModel::InGameState();
    auto* app = GlobalModel::AppState();
    if (!stage || !stage->InGameUser || !app) return std::nullopt;
    const int32_t world = stage->InGameUser->World();
    if (world < 0 || static_cast<size_t>(world) >= app->worldSkillList.size()) return std::nullopt;
    return WorldBoardDatabase::GetRandomWorldBoardByIndex(world, app->worldSkillList[world]);
}

void WorldBoardLoadPresenter::WakeBoard() {
    board->rect.localScale = {1, 1};
    board->rect.Stretch();
    upperName = GetUpperName(board->name());
    ShowTexts();
    board->SetActive(true);
}

void WorldBoardLoadPresenter::ShowTexts() {
    // The name goes into the key before the lookup: "WORLD_BOARD_TEXT_{0}_DESCRIPTION" with
    // "PYRAMID" looks up "WORLD_BOARD_TEXT_PYRAMID_DESCRIPTION".
    toastText = upperName.empty() ? "" : StringTableModel::GetString(Engine::TextFormat::Format(toastTextKey, upperName));
    if (textTitle)
        textTitle->SetText(upperName.empty() ? ""
                                             : StringTableModel::GetString(Engine::TextFormat::Format(titleTextKey, upperName)));
}

}  // namespace App
