#pragma once
// A settings reader under the fuzzer: each input is read as the text of one remote value, in a fresh
// scene whose other values are the small test configuration. A reader either takes the text or refuses
// it with RemoteConfigError naming the key; any other exception, an abort or undefined behaviour is a
// finding.

#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "config/ConfigTestScene.h"
#include "platform/RemoteConfigError.h"

namespace Fuzz {

inline int ReadSettings(const uint8_t* data, size_t size, const std::function<void(const std::string&)>& read) {
    static const bool quiet = (QuietLog(), true);
    (void)quiet;
    ConfigTest::Fixture fixture;
    try {
        read(Text(data, size));
    } catch (const Mirel_Utils::RemoteConfigError& refused) {
        Expect(!refused.key().empty(), "a refused setting does not name its key");
    }
    return 0;
}

}  // namespace Fuzz
