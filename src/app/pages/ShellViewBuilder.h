#pragma once
// The shell's popups (settings, the in-stage back confirmation) and the overlays above everything: the
// tip toast, the transition cover and the screen set-up.
//
// Paths:
//   "SettingPopup/Card/Bgm/Switch", ".../Sfx/Switch", ".../Push/Switch", ".../Vibe/Switch": the setting
//       toggles (Engine::Toggle; their look follows the animator bool "IsOn"),
//   "SettingPopup/Card/Language/En", ".../Language/Ko": the language toggles,
//   "SettingPopup/Card/Contact": the support-mail button, "SettingPopup/Card/Close" and
//       "SettingPopup/Shade": close the popup;
//   "InGameBackConfirmPopup/Card/Ok": leave the stage, "InGameBackConfirmPopup/Card/Close" and
//       "InGameBackConfirmPopup/Shade": stay;
//   "TipToast" (its animator: "Trigger", "Disappear", shown while "isShown"), "TipToast/Cover" (tap to
//       dismiss), "TipToast/Cover/Text";
//   "TransitionCover" (follows "PageType"; raises its event on entering the board page),
//   "TransitionCover/Cover" (its animator takes "Transition"), ".../Cover/World", ".../Cover/Stage";
//   "ScreenSetup": the screen settings at start.

#include "app/SceneDescription.h"

namespace App {

class ShellViewBuilder {
public:
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
    static void BuildOverlays(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
