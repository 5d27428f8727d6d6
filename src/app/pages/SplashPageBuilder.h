#pragma once
// The splash page with its start prompt, and the start-up popups above every page: the login panel,
// loading, saving and the forced update. Also places the start-up driver.
//
// Paths:
//   "StartUpDriver"                       the start-up driver (GlobalModelPresenter)
//   "SplashPage/SplashButton"             the full-page tap that opens the stage-select page
//   "SplashPage/LoadingText"              the stage label, while start-up runs
//   "SplashPage/TouchToStart"             the start prompt, once everything is ready
//   "SplashPage/AppVersion"               the version label
//   "LoginPanel/Card/GuestButton"         guest sign-in
//   "LoginPanel/Card/GoogleButton"        Google sign-in
//   "LoadingPopup/Card", "SavingPopup/Card"
//   "ForceUpdatePopup/Card/UpdateButton"  opens the store page

#include "app/SceneDescription.h"

namespace App {

class SplashPageBuilder {
public:
    static constexpr const char* DRIVER_NAME = "StartUpDriver";

    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
