/*
 * Replaces the board whenever the component is enabled and keeps its title and toast in step with
 * it. PlaceBoard picks a template by the user's world, and the placed object's name becomes the
 * part of the text keys that ShowTexts fills in. An empty upperName stands for no board and blanks
 * both texts.
 */
#include "worldboards/WorldBoardLoadPresenter.h"

#include <algorithm>
#include <cctype>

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
#include "worldboards/model/WorldBoardDatabase.h"

namespace App {

std::string WorldBoardLoadPresenter::GetUpperName(const std::string& _name) {
    std::string upper = _name;
    // Taken as unsigned char because std::toupper is undefined for negative values, which a plain
    // char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) {
        return c == ' ' ? '_' : static_cast<char>(std::toupper(c));
    });
    return upper;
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

void WorldBoardLoadPresenter::OnDisable() {
    if (board) board->SetActive(false);
}

void WorldBoardLoadPresenter::PlaceBoard() {
    if (board) {
        board->Destroy();
        board = nullptr;
    }
    // Cleared and shown before the checks below, so that each early return leaves no text of the
    // board just destroyed.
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
    // The world is a zero-based index: with 5 pools, 0 to 4 pass. The sign is tested first, since
    // -1 cast to size_t would be a huge number.
    if (world < 0 || static_cast<size_t>(world) >= app->worldSkillList.size()) {
        Engine::Log::Warning("[WorldBoardLoadPresenter] world " + std::to_string(world) +
                             " has no world skill board position");
        return;
    }
    const auto key = WorldBoardDatabase::GetRandomWorldBoardByIndex(world, app->worldSkillList[world]);
    if (!key) return;
    board = scene().templates().Instantiate(*key, *anchor);
    if (!board) return;
    // Inactive while it is scaled, stretched and named; it is switched on last, when the texts
    // already match it.
    board->SetActive(false);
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
