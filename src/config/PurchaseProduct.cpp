/*
 * Converts a pack between its JSON object and the struct. Missing texts become empty strings,
 * except the title key, which stays unset so that it differs from an empty one.
 */
#include "config/PurchaseProduct.h"

#include "config/SettingsReader.h"

namespace App {

PurchaseProduct PurchaseProduct::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    PurchaseProduct p;
    p.ID = reader.String("ID").value_or("");
    p.TITLE_KEY = reader.String("TITLE_KEY");
    p.AMOUNT = reader.Int("AMOUNT");
    p.ICON_KEY = reader.String("ICON_KEY").value_or("");
    p.GOOGLE_ID = reader.String("GOOGLE_ID").value_or("");
    p.IOS_ID = reader.String("IOS_ID").value_or("");
    return p;
}

nlohmann::json PurchaseProduct::ToJson() const {
    nlohmann::json j{{"ID", ID}, {"AMOUNT", AMOUNT}, {"ICON_KEY", ICON_KEY}, {"GOOGLE_ID", GOOGLE_ID},
                     {"IOS_ID", IOS_ID}};
    // Written only when set, so reading the result back leaves it unset again.
    if (TITLE_KEY) j["TITLE_KEY"] = *TITLE_KEY;
    return j;
}

}  // namespace App
