#pragma once
// The places in the loading order of the fetched remote values, earliest first: the string tables come
// first because the later models look texts up, and the purchase module last because it registers the
// products of the shop settings.

#include <cstdint>
#include <string>

namespace App {

enum class RemoteConfigLoadStage : int32_t {
    STRING_TABLE = 0,
    META_SETTINGS = 1,
    WORLD_SETTINGS = 2,
    SHOP_SETTINGS = 3,
    ARTIFACT_CATALOGUE = 4,
    IN_APP_MESSAGES = 5,
    PURCHASE_MODULE = 6,
};

std::string ToString(RemoteConfigLoadStage stage);

}  // namespace App
