/*
 * Looks up the scene's configuration service anew at each call and turns a value's text into a
 * JSON array, with every list failure thrown through one helper.
 */
#include "platform/RemoteConfigAccess.h"

#include <stdexcept>

#include "engine/Scene.h"

namespace Mirel_Utils {

Platform::RemoteConfigValue RemoteConfigAccess::GetValue(const std::string& _key) { return Service().GetValue(_key); }

Platform::RemoteConfigService& RemoteConfigAccess::Service() {
    auto* service = Engine::Scene::Current().services().Get<Platform::RemoteConfigService>();
    if (!service) throw std::logic_error("[RemoteConfigAccess] the scene has no remote configuration service");
    return *service;
}

// An empty text still counts as a value, so it passes the first check and fails in the parser
// instead. Fail never returns, so the code after each check can rely on it.
nlohmann::json RemoteConfigAccess::ParseArray(const std::string& _key) {
    const Platform::RemoteConfigValue value = GetValue(_key);
    if (!value.HasValue()) Fail(_key, "has no value");
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(value.StringValue());
    } catch (const nlohmann::json::exception& e) {
        Fail(_key, std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!parsed.is_array()) Fail(_key, std::string("is not a JSON array but ") + parsed.type_name());
    return parsed;
}

void RemoteConfigAccess::Fail(const std::string& _key, const std::string& what) {
    throw RemoteConfigError(_key, "[RemoteConfigAccess] \"" + _key + "\" " + what);
}

}  // namespace Mirel_Utils
