/*
 * Runs the confirm popup shown over a stage: one handler leaves for stage select, the other only
 * closes the popup. Enabling the component paints it once, then repaints at every app-state
 * notification and wires three optional buttons, two of which share the close handler. Both
 * handlers end in MiniPopupPresenter::ClosePopup, so the open or closed state is kept in AppState
 * and not here.
 */
#include "shell/InGameBackConfirmPopupPresenter.h"

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "shell/common/ColorDatabase.h"
#include "shell/common/IconDatabase.h"
#include "shell/MiniPopupPresenter.h"

namespace App {

namespace {

void ShowIcon(Engine::Image* image, const std::string& key) {
    // With no key set, the image keeps the sprite it already has; a key the database lacks does
    // the same.
    if (!image || key.empty()) return;
    if (auto sprite = IconDatabase::Instance()->GetCommonIconSprite(key)) image->sprite = sprite->key;
}

// Paints one two-part button from the colour profile filled with its tone ("LIGHT" or "DARK").
void ShowButton(const std::string& profileKey, const char* tone, Engine::Image* cap, Engine::Image* base,
                Engine::Label* text) {
    // An empty profile leaves all three parts in their present colours.
    if (profileKey.empty()) return;
    const auto* colors = ColorDatabase::Instance();
    // A profile "P_{0}_{1}" with tone "DARK" gives "P_DARK_TOP" for the cap, "P_DARK_BOTTOM" for
    // the base and "P_DARK_TEXT" for the text.
    const auto color = [&](const char* part) {
        return colors->GetColorFromTable(Engine::TextFormat::Format(profileKey, tone, part));
    };
    if (cap) cap->color = color("TOP");
    if (base) base->color = color("BOTTOM");
    if (text) text->color = color("TEXT");
}

// These texts carry no values, so a placeholder in a translation shows unfilled and is logged.
std::string Localised(const char* key) { return Engine::TextFormat::Format(StringTableModel::GetString(key)); }

}  // namespace

void InGameBackConfirmPopupPresenter::Refresh() {
    ShowIcon(popupBase, confirmBaseKey);
    ShowIcon(popupContentBase, confirmContentsKey);
    ShowButton(confirmButtonProfileKey, "LIGHT", okCap, okBase, okTextMesh);
    // The close button is only tinted: Refresh sets no text on closeTextMesh.
    ShowButton(confirmButtonProfileKey, "DARK", closeCap, closeBase, closeTextMesh);
    if (titleTextMesh) titleTextMesh->SetText(Localised(TITLE_KEY));
    if (contentsTextMesh) contentsTextMesh->SetText(Localised(CONTENTS_KEY));
    if (okTextMesh) okTextMesh->SetText(Localised(OK_KEY));
}

void InGameBackConfirmPopupPresenter::OnClickConsume() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SOUND_KEY);
    // The page changes before the popup closes, so stage select is already the current page when
    // the popup state is cleared.
    if (auto* app = GlobalModel::AppState()) app->SetCurrentPage(PageType::STAGE_SELECT);
    AnalyticsManager::OnEnterMain();
    MiniPopupPresenter::ClosePopup();
}

void InGameBackConfirmPopupPresenter::OnClickClose() { MiniPopupPresenter::ClosePopup(); }

void InGameBackConfirmPopupPresenter::OnEnable() {
    Refresh();
    // The direct Refresh above fills the popup even when there is no app state to subscribe to.
    if (auto* app = GlobalModel::AppState())
        app->AsObservable().Subscribe([this](AppState*) { Refresh(); }).AddTo(this);
    if (consumeTrigger) consumeTrigger->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnClickConsume(); }).AddTo(this);
    for (auto* button : {closeButtonTrigger, backbroundButtonTrigger}) {
        if (button) button->OnClickAsObservable().Subscribe([this](Rx::Unit) { OnClickClose(); }).AddTo(this);
    }
}

}  // namespace App
