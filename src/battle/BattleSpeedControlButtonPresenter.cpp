/*
 * Keeps the chosen speed as an index in the model: a click changes only the index, and the label
 * is written from the subscription to it, so a change made elsewhere shows too.
 */
#include "battle/BattleSpeedControlButtonPresenter.h"

#include "battle/BattleButtonColors.h"
#include "battle/BattleManageModel.h"
#include "config/StringTableModel.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"

namespace App {

void BattleSpeedControlButtonPresenter::OnEnable() {
    BattleButtonColors::Apply(colorTemplate, buttonCap, buttonBody, textMesh);
    if (!model) return;
    if (button) {
        AddDisposable(button->OnClickAsObservable().Subscribe([this](const Rx::Unit&) {
            // With three speeds, index 2 moves to (2 + 1) % 3 = 0.
            model->timeScaleIndex.SetValue((model->timeScaleIndex.Value() + 1) % model->timeScaleListCount());
        }));
    }
    AddDisposable(model->timeScaleIndex.Subscribe([this](const int32_t&) {
        if (textMesh)
            textMesh->SetText(
                Engine::TextFormat::Format(StringTableModel::GetString(stringTableKey), model->timeScale()));
    }));
}

}  // namespace App
