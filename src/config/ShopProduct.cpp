/*
 * Converts a shop good between its JSON object and the struct. Absent texts and an absent mode
 * list stay unset and are left out again on writing, while absent numbers become 0 and are written
 * as 0. ModeInfo converts each entry of the mode list.
 */
#include "config/ShopProduct.h"

#include "config/SettingsReader.h"

namespace App {

ShopProduct ShopProduct::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    ShopProduct p;
    p.TYPE = reader.String("TYPE");
    p.ICON_KEY = reader.String("ICON_KEY");
    p.TITLE_KEY = reader.String("TITLE_KEY");
    p.DESCRIPTION_KEY = reader.String("DESCRIPTION_KEY");
    p.PRICE_TYPE = reader.Int("PRICE_TYPE");
    p.PRICE_AMOUNT = reader.Int("PRICE_AMOUNT");
    p.AMOUNT = reader.Int("AMOUNT");
    p.MODE_INDEX = reader.Int("MODE_INDEX");
    p.MODE_LIST = reader.List("MODE_LIST", ModeInfo::Read);
    return p;
}

nlohmann::json ShopProduct::ToJson() const {
    nlohmann::json j{{"PRICE_TYPE", PRICE_TYPE}, {"PRICE_AMOUNT", PRICE_AMOUNT}, {"AMOUNT", AMOUNT},
                     {"MODE_INDEX", MODE_INDEX}};
    if (TYPE) j["TYPE"] = *TYPE;
    if (ICON_KEY) j["ICON_KEY"] = *ICON_KEY;
    if (TITLE_KEY) j["TITLE_KEY"] = *TITLE_KEY;
    if (DESCRIPTION_KEY) j["DESCRIPTION_KEY"] = *DESCRIPTION_KEY;
    if (MODE_LIST) {
        // Created before the loop so that a list that is present but empty is written as [] and
        // stays distinct from an absent one.
        j["MODE_LIST"] = nlohmann::json::array();
        for (const auto& m : *MODE_LIST) j["MODE_LIST"].push_back(m.ToJson());
    }
    return j;
}

}  // namespace App
