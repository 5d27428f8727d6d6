// A configuration file as the game loads it: read as the configuration service reads its file, then, when
// it is one JSON object, loaded by every loader of the start-up order in turn until one refuses it, as the
// fetch step does. A refusal names the key; any other exception, an abort or undefined behaviour is a
// finding.

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "config/ConfigTestScene.h"
#include "config/RemoteConfigLoadOrder.h"
#include "platform/RemoteConfigError.h"
#include "platform/RemoteConfigValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    const std::string text = Fuzz::Text(data, size);
    std::string error;
    const auto values = Platform::RemoteConfigValue::ParseSet(text, error);
    if (!values) {
        Fuzz::Expect(!error.empty(), "a refused configuration has no reason");
        return 0;
    }
    const auto object = nlohmann::json::parse(text, nullptr, false);
    Fuzz::Expect(object.is_object(), "a configuration that is not one JSON object was taken");

    ConfigTest::Fixture fixture(object);
    for (const auto& loader : App::RemoteConfigLoadOrder::Current().Loaders()) {
        try {
            if (loader.load) loader.load();
        } catch (const Mirel_Utils::RemoteConfigError& refused) {
            Fuzz::Expect(!refused.key().empty(), "a refused setting does not name its key");
            break;
        }
    }
    return 0;
}
