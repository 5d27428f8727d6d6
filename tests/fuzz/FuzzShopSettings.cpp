// SHOP_SETTINGS as the shop settings model reads it.
#include "FuzzSettings.h"
#include "config/ShopSettingModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Fuzz::ReadSettings(data, size, [](const std::string& text) { App::ShopSettingModel::UpdateSetting(text); });
}
