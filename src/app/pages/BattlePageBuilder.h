#pragma once
// The battle page (battlefield, hero and villain figures, both hit-point gauges, the hero's cool-time
// gauge, the hero information panel, the skip, speed and give-up controls) and its two result popups.
//
// Paths:
//   BattlePage/Field                      BattleManagePresenter; Background, HeroAnchor, VillainAnchor
//   BattlePage/Field/HeroAnchor/Hero      the hero figure (sprite "hero"; Animator "StateType", "Hit")
//   BattlePage/Field/VillainAnchor/Villain  the villain figure (sprite "villain_" + villain key in lower
//                                         case: "villain_bramble_troll", "villain_sand_pharaoh",
//                                         "villain_frost_wyrm")
//   BattlePage/Gauges/HeroHp, VillainHp   BattleHpView (Name, Gauge, Hp)
//   BattlePage/CoolTime                   BattleCoolTimeView
//   BattlePage/HeroInfo                   BattleHeroInfoPresenter (Level, Cooltime, Attack)
//   BattlePage/SkipButton, SpeedButton, GiveupButton   the controls (skip locked for 5 s)
//   VictoryPopup/Card                     VictoryPopupPresenter; Title, CoinReward, RewardActive/AdButton,
//                                         RewardInactive, BackButton, NextButton
//   DefeatPopup/Card                      DefeatPopupPresenter; Title, BackButton, RetryButton
// The page's content is active only while the app shows the battle page (BattlePagePresenter on the
// root). The popup roots stay open; the battle activates a popup's card when the fight ends, and the
// card (with the shade) appears 2.5 s later and only then takes clicks.

#include "app/SceneDescription.h"

namespace App {

class BattlePageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
    static void BuildPopups(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
