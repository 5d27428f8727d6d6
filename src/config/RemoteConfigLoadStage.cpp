/*
 * Gives a stage its name as text; a value outside the named ones comes out as its number, so 9
 * becomes "9".
 */
#include "config/RemoteConfigLoadStage.h"

namespace App {

std::string ToString(RemoteConfigLoadStage stage) {
    // Without a default case, compilers that warn about unhandled enumerators can point here when
    // a stage is added.
    switch (stage) {
        case RemoteConfigLoadStage::STRING_TABLE: return "STRING_TABLE";
        case RemoteConfigLoadStage::META_SETTINGS: return "META_SETTINGS";
        case RemoteConfigLoadStage::WORLD_SETTINGS: return "WORLD_SETTINGS";
        case RemoteConfigLoadStage::SHOP_SETTINGS: return "SHOP_SETTINGS";
        case RemoteConfigLoadStage::ARTIFACT_CATALOGUE: return "ARTIFACT_CATALOGUE";
        case RemoteConfigLoadStage::IN_APP_MESSAGES: return "IN_APP_MESSAGES";
        case RemoteConfigLoadStage::PURCHASE_MODULE: return "PURCHASE_MODULE";
    }
    return std::to_string(static_cast<int32_t>(stage));
}

}  // namespace App
