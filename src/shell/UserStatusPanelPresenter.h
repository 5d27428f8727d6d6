#pragma once
// The status panel at the top of the outer pages: the player's coins, hearts (with the countdown to the
// next one) and diamonds, and the way into the heart, diamond and settings popups. Its clicks play no
// sound.

#include "engine/Component.h"

namespace App {

class CoinElementView;
class DiamondElementView;
class HeartElementView;
class SettingElementView;
class UserState;

class UserStatusPanelPresenter : public Engine::Component {
public:
    CoinElementView* coinView = nullptr;
    HeartElementView* heartView = nullptr;
    DiamondElementView* diamondView = nullptr;
    SettingElementView* settingView = nullptr;

    // --- Input ---
    // A heart counter tap opens the heart popup only while the player has no heart.
    void OnClickHeart();
    void OnClickDiamond();
    void OnClickSetting();

protected:
    void OnEnable() override;

private:
    void Show(const UserState& _user);
};

}  // namespace App
