#pragma once
// The heart popup and the item advertisement popup.
//
// Paths of the views tests and players use:
//   "HeartPopup"                          (MiniPopupType::HEART)
//   "HeartPopup/Shade"                    a tap closes the popup
//   "HeartPopup/Card/HeartCounter/Count"  hearts held; ".../HeartCounter/Empty" shown with no heart
//   "HeartPopup/Card/Timer/Text"          countdown to the next heart, "FULL" when full
//   "HeartPopup/Card/HeartOffer/Buy"      the heart offer (price text ".../Buy/Text"), opens CONFIRM
//   "HeartPopup/Card/WatchAd"             hearts for a rewarded advert, clickable while one is ready
//   "HeartPopup/Card/Close"
//   "ItemAdPopup"                         (MiniPopupType::ITEM_AD)
//   "ItemAdPopup/Shade"                   a tap closes the popup
//   "ItemAdPopup/Card/Title", "ItemAdPopup/Card/Contents/Text"
//   "ItemAdPopup/Card/Ok"                 shows the advert, clickable while one is ready
//   "ItemAdPopup/Card/Close"

#include "app/SceneDescription.h"

namespace App {

class EconomyPopupBuilder {
public:
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
