/*
 * Shows the text of a key on a label and sets it again at each signal from StringTableModel.
 */
#include "config/StringtableBasedText.h"

#include "config/StringTableModel.h"
#include "engine/GameObject.h"

namespace App {

void StringtableBasedText::SetStringKey(std::string key) {
    stringKey = std::move(key);
    // An inactive object only stores the key; OnEnable shows it later.
    if (isActiveAndEnabled()) Refresh();
}

void StringtableBasedText::Refresh() {
    if (Engine::Label* target = Target()) target->SetText(StringTableModel::GetString(stringKey));
}

void StringtableBasedText::OnEnable() {
    // StartWith supplies a first value, so the label is filled at once instead of waiting for the
    // next load.
    StringTableModel::AsObservable()
        .StartWith([] { return StringTableModel::SelectedTable(); })
        .Subscribe([this](const std::string&) { Refresh(); })
        .AddTo(this);
}

Engine::Label* StringtableBasedText::Target() {
    if (!label) label = gameObject().GetComponent<Engine::Label>();
    return label;
}

}  // namespace App
