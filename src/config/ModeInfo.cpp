/*
 * Converts a shop mode between its JSON object and the struct; a missing or null number reads as
 * 0, one of the wrong type fails.
 */
#include "config/ModeInfo.h"

#include "config/SettingsReader.h"

namespace App {

ModeInfo ModeInfo::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    ModeInfo m;
    m.AMOUNT = reader.Int("AMOUNT");
    m.PRICE_TYPE = reader.Int("PRICE_TYPE");
    m.PRICE_AMOUNT = reader.Int("PRICE_AMOUNT");
    return m;
}

nlohmann::json ModeInfo::ToJson() const {
    return nlohmann::json{{"AMOUNT", AMOUNT}, {"PRICE_TYPE", PRICE_TYPE}, {"PRICE_AMOUNT", PRICE_AMOUNT}};
}

}  // namespace App
