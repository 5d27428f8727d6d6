/*
 * Colours a button for the current world and opens a confirmation popup when it is clicked. Both
 * are set up in OnEnable; the colours are worked out once per enable, so a later change of world
 * shows only after the next one.
 */
#include "stage/BoardGiveupButtonPresenter.h"

#include <any>
#include <cstdint>

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "core/MiniPopupType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "shell/common/ColorDatabase.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void BoardGiveupButtonPresenter::OnEnable() {
    ApplyColors();
    if (trigger) trigger->OnClickAsObservable().Subscribe([this](const Rx::Unit&) { OnClickGiveup(); }).AddTo(this);
}

void BoardGiveupButtonPresenter::ApplyColors() {
    // The stage user's world wins; without a stage or user the app's focused world is used, and
    // without either it stays 0.
    int32_t world = 0;
    if (auto* stage = GlobalModel::InGameState(); stage && stage->InGameUser) {
        world = stage->InGameUser->World();
    } else if (auto* app = GlobalModel::AppState()) {
        world = app->FocusedWorld();
    }
    // A template of "{0}_{1}" with world 2 and "TOP" would look up "2_TOP"; a key not in the table
    // gives opaque white.
    const auto colorOf = [&](const char* part) {
        return ColorDatabase::Instance()->GetColorFromTable(Engine::TextFormat::Format(colorTemplate, world, part));
    };
    if (buttonCap) buttonCap->color = colorOf("TOP");
    if (buttonBody) buttonBody->color = colorOf("BOTTOM");
    if (buttonText) {
        buttonText->color = colorOf("TEXT");
        buttonText->SetText(StringTableModel::GetString(textFormat));
    }
    // The icon shares the text's colour, so the two match.
    if (buttonIcon) buttonIcon->color = colorOf("TEXT");
}

void BoardGiveupButtonPresenter::OnClickGiveup() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound("SFX_COMMON_BUTTON");
    AnalyticsManager::OnOpenMiniPopup(MiniPopupType::INGAME_BACK_CONFIRM);
    if (auto* app = GlobalModel::AppState()) {
        // The popup data is emptied before the popup is switched, so it is already in place when
        // the new popup type is set.
        app->SetPopupData({});
        app->SetCurrentPopup(MiniPopupType::INGAME_BACK_CONFIRM);
    }
}

}  // namespace App
