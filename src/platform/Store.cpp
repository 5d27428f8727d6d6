/*
 * Spells out a purchase failure reason as its enumerator's name, such as PAYMENT_DECLINED for 1.
 */
#include "platform/Store.h"

namespace Platform {

std::string ToString(StorePurchaseFailureReason reason) {
    switch (reason) {
        case StorePurchaseFailureReason::USER_CANCELLED: return "USER_CANCELLED";
        case StorePurchaseFailureReason::PAYMENT_DECLINED: return "PAYMENT_DECLINED";
        case StorePurchaseFailureReason::PRODUCT_UNAVAILABLE: return "PRODUCT_UNAVAILABLE";
        case StorePurchaseFailureReason::PURCHASING_UNAVAILABLE: return "PURCHASING_UNAVAILABLE";
        case StorePurchaseFailureReason::EXISTING_PURCHASE_PENDING: return "EXISTING_PURCHASE_PENDING";
        case StorePurchaseFailureReason::UNKNOWN: return "UNKNOWN";
    }
    // Reached only by a value outside the enumerators, as the switch has no default; 9 comes back
    // as "9".
    return std::to_string(static_cast<int32_t>(reason));
}

}  // namespace Platform
