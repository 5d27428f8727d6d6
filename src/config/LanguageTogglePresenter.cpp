/*
 * Finds the toggle, then listens to its changes. The filter ignores the toggle's new value and
 * looks at the selected table, so switching off can select the target table just as switching on
 * does.
 */
#include "config/LanguageTogglePresenter.h"

#include "config/StringTableModel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace App {

void LanguageTogglePresenter::OnEnable() {
    if (!toggle) toggle = gameObject().GetComponent<Engine::Toggle>();
    if (!toggle) {
        Engine::Log::Error("[LanguageTogglePresenter] " + gameObject().Path() + " has no toggle");
        return;
    }
    toggle->OnValueChangedAsObservable()
        .Where([this](bool) { return StringTableModel::SelectedTable() != targetTable; })
        .Subscribe([this](bool) { StringTableModel::ChangeStringTable(targetTable); })
        .AddTo(this);
}

}  // namespace App
