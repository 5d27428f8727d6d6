#pragma once
// The desktop stand-ins for the phone's system overlays, above every page and popup: the rewarded
// advert ("AdOverlay/Card/ClaimButton", "AdOverlay/Card/SkipButton") and the store-rating dialog
// ("RatingDialog/Card/RateButton", "PostponeButton", "RefuseButton") and the two-button system dialog
// ("NativeDialog/Card/FirstButton", "SecondButton"), and the local leaderboards
// ("StageSelectPage/Worlds/LeaderBoardButton" opens "LeaderBoardPopup", closed by "Card/CloseButton").

#include "app/SceneDescription.h"

namespace App {

class ServiceOverlayBuilder {
public:
    static void BuildOverlays(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
