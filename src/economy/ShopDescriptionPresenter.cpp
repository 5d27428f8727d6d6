/*
 * Builds a good's rich text from the string table and writes it to the label, once on enabling and
 * again whenever the table's observable emits, until the component becomes inactive.
 */
#include "economy/ShopDescriptionPresenter.h"

#include "config/StringTableModel.h"
#include "engine/Label.h"

namespace App {

void ShopDescriptionPresenter::OnEnable() {
    UpdateView();
    StringTableModel::AsObservable().Subscribe([this](const std::string&) { UpdateView(); }).AddTo(this);
}

std::string ShopDescriptionPresenter::DescriptionText(ShopItemType _type) {
    const std::string key = "SHOP_TEXT_" + ToString(_type);
    return "<size=32><b>" + StringTableModel::GetString(key) + "</b></size>\n" +
           StringTableModel::GetString(key + "_DESCRIPTION");
}

void ShopDescriptionPresenter::UpdateView() {
    if (textMesh) textMesh->SetText(DescriptionText(type));
}

}  // namespace App
