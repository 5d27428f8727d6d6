#pragma once
// The meta settings, parsed once from "META_SETTINGS" during start-up: how long one heart takes to come
// back and how many come back each time. Lookups before loading throw std::logic_error.

#include <cstdint>
#include <optional>
#include <string>

#include "config/MetaSetting.h"
#include "engine/SceneSingleton.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace App {

class MetaSettingModel : public SceneSingleton<MetaSettingModel> {
public:
    static constexpr const char* REMOTE_KEY = "META_SETTINGS";

    std::optional<MetaSetting> settings;

    // --- Loading ---
    static void UpdateSetting();
    static void UpdateSetting(const std::string& _json);
    static Rx::Observable<Rx::Unit> AsObservable();

    // --- Hearts ---
    // Seconds.
    static int32_t GetHeartRefreshTime();
    static int32_t GetHeartChargeCount();

private:
    static const MetaSetting& Loaded();

    Rx::Subject<Rx::Unit> _subject;
};

}  // namespace App
