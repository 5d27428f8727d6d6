/*
 * Turns the remote JSON text into a table of messages and decides which of them may still be
 * shown. UpdateSetting fetches the text and UpdateInAppMessageTable replaces the table, which the
 * lookups then search by id. How often a message was shown is kept in the scene's preferences, not
 * in the table, so a reload doesn't reset it. Looking a message up doesn't count as showing it;
 * the caller reports that through IncInAppMessageCount.
 */
#include "config/InAppMessageModel.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/RemoteConfigAccess.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"

namespace App {

namespace {

constexpr const char* TAG = "[InAppMessageModel] ";

// An absent key and a null are treated alike: an error when required, otherwise an empty text. A
// value of another type fails even for an optional key.
std::string Text(const nlohmann::json& item, const char* key, bool required) {
    const auto found = item.find(key);
    if (found == item.end() || found->is_null()) {
        if (required) throw std::invalid_argument(std::string("no ") + key);
        return {};
    }
    if (!found->is_string()) throw std::invalid_argument(std::string(key) + " is not a text");
    return found->get<std::string>();
}

int32_t Count(const nlohmann::json& item) {
    const auto found = item.find("count");
    if (found == item.end() || found->is_null()) return 0;
    if (!found->is_number_integer()) throw std::invalid_argument("count is not a whole number");
    const auto value = found->get<int64_t>();
    // Tested as unsigned because the signed read above wraps huge values: 18446744073709551615
    // would become -1, pass the check below and make the message unlimited.
    if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        throw std::invalid_argument("count is out of range");
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw std::invalid_argument("count is out of range");
    return static_cast<int32_t>(value);
}

InAppMessageInfo Read(const nlohmann::json& item) {
    if (!item.is_object()) throw std::invalid_argument("not an object");
    InAppMessageInfo info;
    info.id = Text(item, "id", true);
    if (info.id.empty()) throw std::invalid_argument("empty id");
    info.url = Text(item, "url", false);
    info.titleTextKey = Text(item, "titleTextKey", false);
    info.buttonTextKey = Text(item, "buttonTextKey", false);
    info.count = Count(item);
    return info;
}

Engine::Preferences& Prefs() { return Engine::Scene::Current().preferences(); }

}  // namespace

void InAppMessageModel::UpdateSetting() {
    UpdateInAppMessageTable(Mirel_Utils::RemoteConfigAccess::GetValue(REMOTE_KEY).StringValue());
}

void InAppMessageModel::UpdateInAppMessageTable(const std::string& _json) {
    std::vector<InAppMessageInfo> parsed;
    // A broken text or message costs that message only: failing here would send start-up back to a new
    // fetch of the same text, again and again.
    if (!_json.empty()) {
        // The last argument turns parse exceptions off, so malformed text comes back as a
        // discarded value and is handled by the log line below.
        const auto json = nlohmann::json::parse(_json, nullptr, false);
        if (json.is_discarded() || !json.is_array()) {
            Engine::Log::Error(std::string(TAG) + REMOTE_KEY + " is not a JSON array; no messages are shown");
        } else {
            for (size_t i = 0; i < json.size(); ++i) {
                try {
                    parsed.push_back(Read(json[i]));
                } catch (const std::exception& e) {
                    Engine::Log::Error(std::string(TAG) + "message " + std::to_string(i) + " skipped: " + e.what());
                }
            }
        }
    }
    // Assigned even when nothing was parsed, so an empty or broken text clears the earlier
    // messages instead of keeping them.
    Instance()->table = std::move(parsed);
}

std::optional<InAppMessageInfo> InAppMessageModel::GetInfo(const std::string& _key) {
    for (const InAppMessageInfo& info : Instance()->table)
        if (info.id == _key) return info;
    return std::nullopt;
}

std::vector<InAppMessageInfo> InAppMessageModel::GetInfoList() { return Instance()->table; }

std::vector<InAppMessageInfo> InAppMessageModel::GetValidInfoList() {
    std::vector<InAppMessageInfo> valid;
    // Validity is looked up by id, so entries sharing an id are judged by the first one's count
    // and share one counter.
    for (const InAppMessageInfo& info : Instance()->table)
        if (IsValidMessage(info.id)) valid.push_back(info);
    return valid;
}

bool InAppMessageModel::IsValidMessage(const std::string& _key) {
    const auto info = GetInfo(_key);
    if (!info || info->count <= 0) return true;
    // With a count of 3, a message shown 0, 1 or 2 times is still due; after the third showing it
    // is not.
    return GetInAppMessageCount(_key) < info->count;
}

std::string InAppMessageModel::CounterKey(const std::string& _key) { return COUNTER_KEY_PREFIX + _key; }

int32_t InAppMessageModel::GetInAppMessageCount(const std::string& _key) { return Prefs().GetInt(CounterKey(_key), 0); }

void InAppMessageModel::IncInAppMessageCount(const std::string& _key) {
    const int32_t shown = GetInAppMessageCount(_key);
    // Stays at the largest value, since adding one to it would overflow.
    if (shown < std::numeric_limits<int32_t>::max()) Prefs().SetInt(CounterKey(_key), shown + 1);
}

}  // namespace App
