#pragma once
// Asks the player for a store rating, at most once every 20 minutes and never again after the player
// rated or refused. The last request time and the refusal are kept in the device preferences.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/SceneSingleton.h"
#include "platform/RatingDialog.h"

namespace App {

class RatingManager : public SceneSingleton<RatingManager> {
public:
    static constexpr int64_t REQUEST_INTERVAL_SECONDS = 20 * 60;
    static constexpr const char* LAST_REQUEST_KEY = "RATING_LAST_REQUEST_TIME";
    static constexpr const char* DISABLED_KEY = "RATING_DISABLED";
    // Replaced by the product's name when the dialog is shown.
    static constexpr const char* PRODUCT_NAME_PLACEHOLDER = "$PRODUCT_NAME";

    // Rating settings.
    std::string productName = "Dice Worlds";
    std::string storeReviewUrl;
    std::string supportEmail;

    // --- Requests ---
    static void RequestRating();
    static void RatingCallback(Platform::RatingAction action);

    // --- Rule ---
    // At least 20 minutes since the last request, and requests not switched off.
    static bool IsRequestAllowed();
    // The dialog's texts from the string table, with the product's name filled in.
    static Platform::RatingDialogContent BuildContent();
};

}  // namespace App
