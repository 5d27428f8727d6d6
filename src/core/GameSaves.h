#pragma once
// What the stores and the game's rules save as the player's data changes. Each call writes one part of
// the saved documents; the save manager provides the implementation (Engine::Provided), so the stores
// save without depending on the persistence layer.

#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "core/model/ShopItemType.h"
#include "engine/Provided.h"

namespace App {

class GameSaves : public Engine::Provided<GameSaves> {
public:
    virtual ~GameSaves() = default;

    // The provided saves; without a save manager linked in, nothing is saved.
    static GameSaves& Current() {
        static GameSaves nothing;
        GameSaves* provided = Get();
        return provided ? *provided : nothing;
    }

    // --- Inventory document ---
    virtual void SaveInventoryState() {}
    virtual void SaveInventoryCredit() {}
    virtual void SaveInventoryHeart() {}
    virtual void SaveInventoryDiamond() {}
    virtual void SaveInventoryItem(ShopItemType _type) {}
    virtual void SaveInventoryOwnedArtifactList() {}

    // --- User document ---
    virtual void SaveUserAccumulateGachaList() {}
    virtual void SaveUserLTV() {}
    virtual void SaveUserState() {}
    virtual void SaveUserEquipedArtifact() {}
    virtual void SaveUserStageCount() {}
    virtual void SaveUserDailyRaceData() {}
    virtual void SaveUserLastGameResult() {}
    virtual void SaveTryCount() {}
    virtual void SavePurchaseCount() {}

    // --- Board document ---
    virtual void SaveBoardData(int32_t _world) {}
    virtual void SaveAllBoardData() {}

    // --- Purchase receipts ---
    virtual void SaveReceipt(const std::string& docsPath, const std::map<std::string, std::any>& _data) {}
};

}  // namespace App
