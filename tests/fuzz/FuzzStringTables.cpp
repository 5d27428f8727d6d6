// The string table list and a string table, as the string table model reads them.
#include "FuzzSettings.h"
#include "config/StringTableModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ReadSettings(data, size, [](const std::string& text) { App::StringTableModel::UpdateTableList(text); });
    return Fuzz::ReadSettings(data, size, [](const std::string& text) { App::StringTableModel::UpdateStringTable(text); });
}
