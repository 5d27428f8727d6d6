#pragma once
// The shop page: the status panel, the way back, the diamond packs sold through the store, and the
// items and gacha tickets sold for diamonds or coins, each with its amount switch.
//
// Paths:
//   ShopPage/Back                                 back to the stage-select page
//   ShopPage/Diamonds/Pack{i}/Buy                 buys diamond pack i through the store
//   ShopPage/Goods/{ITEM_A|ITEM_B|ITEM_C|GACHA_SILVER|GACHA_GOLD}/Buy   opens CONFIRM
//   ShopPage/Goods/{...}/Mode                     switches between the good's two amounts

#include "app/SceneDescription.h"

namespace App {

class ShopPageBuilder {
public:
    static void BuildPage(Engine::Scene& scene, const CoreObjects& core);
};

}  // namespace App
