/*
 * Colours one language button by comparing its table name with the selected one. It paints once
 * when enabled and again each time the string table model emits a table name.
 */
#include "shell/LanguageSelectionMarkView.h"

#include "config/StringTableModel.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace App {

void LanguageSelectionMarkView::Show(bool _isSelected) {
    if (base) base->color = _isSelected ? selectedColor : idleColor;
    if (caption) caption->color = _isSelected ? selectedTextColor : idleTextColor;
}

void LanguageSelectionMarkView::OnEnable() {
    // Painted directly first, so the mark is right without waiting for a language change.
    Show(StringTableModel::SelectedTable() == targetTable);
    StringTableModel::AsObservable()
        .Subscribe([this](const std::string& table) { Show(table == targetTable); })
        .AddTo(this);
}

}  // namespace App
