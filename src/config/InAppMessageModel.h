#pragma once
// The in-app messages parsed once from "IN_APP_MESSAGE_LIST" during start-up, and the device's count
// of how often each was shown. A message that cannot be read is left out with a logged error; the
// others still come. The counters live in the preferences under "IN_APP_MESSAGE_COUNT_" + id, apart
// from the settings' own keys, so no message id can overwrite a setting.

#include <optional>
#include <string>
#include <vector>

#include "config/InAppMessageInfo.h"
#include "engine/SceneSingleton.h"

namespace App {

class InAppMessageModel : public SceneSingleton<InAppMessageModel> {
public:
    static constexpr const char* REMOTE_KEY = "IN_APP_MESSAGE_LIST";
    static constexpr const char* COUNTER_KEY_PREFIX = "IN_APP_MESSAGE_COUNT_";

    std::vector<InAppMessageInfo> table;

    // --- Loading ---
    // Reads the remote value and replaces the table; never fails the configuration step.
    static void UpdateSetting();
    static void UpdateInAppMessageTable(const std::string& _json);

    // --- Lookups ---
    static std::optional<InAppMessageInfo> GetInfo(const std::string& _key);
    static std::vector<InAppMessageInfo> GetInfoList();
    // The messages still due, in table order.
    static std::vector<InAppMessageInfo> GetValidInfoList();
    // True for an unknown id, a message without limit, or one shown fewer times than its count.
    static bool IsValidMessage(const std::string& _key);

    // --- Counters ---
    static std::string CounterKey(const std::string& _key);
    static int32_t GetInAppMessageCount(const std::string& _key);
    static void IncInAppMessageCount(const std::string& _key);
};

}  // namespace App
