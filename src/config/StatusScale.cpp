/*
 * Reads and writes a list of strength templates, each handled by StatusTemplate. An absent list
 * stays absent both ways.
 */
#include "config/StatusScale.h"

#include "config/SettingsReader.h"

namespace App {

StatusScale StatusScale::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    StatusScale s;
    s.statusScale = reader.List("statusScale", StatusTemplate::Read);
    return s;
}

nlohmann::json StatusScale::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    if (statusScale) {
        // Set before the loop so that a present but empty list is written as [] and not dropped.
        j["statusScale"] = nlohmann::json::array();
        for (const auto& t : *statusScale) j["statusScale"].push_back(t.ToJson());
    }
    return j;
}

}  // namespace App
