/*
 * Converts one strength record between JSON and its fields. The two cooltime values are read as
 * doubles and the other five as whole numbers.
 */
#include "config/StatusTemplate.h"

#include "config/SettingsReader.h"

namespace App {

StatusTemplate StatusTemplate::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    StatusTemplate t;
    t.startStage = reader.Int("startStage");
    t.baseHp = reader.Int("baseHp");
    t.baseAttack = reader.Int("baseAttack");
    t.baseCooltime = reader.Double("baseCooltime");
    t.incHp = reader.Int("incHp");
    t.incAttack = reader.Int("incAttack");
    t.incCooltime = reader.Double("incCooltime");
    return t;
}

// Writes all seven fields, zeros included, under the same keys Read uses; a renamed key must
// change in both.
nlohmann::json StatusTemplate::ToJson() const {
    return nlohmann::json{{"startStage", startStage}, {"baseHp", baseHp},       {"baseAttack", baseAttack},
                          {"baseCooltime", baseCooltime}, {"incHp", incHp}, {"incAttack", incAttack},
                          {"incCooltime", incCooltime}};
}

}  // namespace App
