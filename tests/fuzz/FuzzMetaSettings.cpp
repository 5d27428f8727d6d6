// META_SETTINGS as the meta settings model reads it.
#include "FuzzSettings.h"
#include "config/MetaSettingModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Fuzz::ReadSettings(data, size, [](const std::string& text) { App::MetaSettingModel::UpdateSetting(text); });
}
