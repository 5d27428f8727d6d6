// The in-app message table, as the in-app message model reads it.
#include "FuzzSettings.h"
#include "config/InAppMessageModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Fuzz::ReadSettings(data, size, [](const std::string& text) { App::InAppMessageModel::UpdateInAppMessageTable(text); });
}
