#pragma once
// The pyramid board: its tiles open tier by tier. levelList gives, per tier, how many tiles (from tile 0)
// are open once the tier is reached; consuming every open tile opens the next tier. Every completed
// reward pays an extra roll, whatever the template names.

#include <cstdint>
#include <vector>

#include "worldboards/model/WorldBoardModel.h"

namespace App {

class WorldBoardPyramidModel : public WorldBoardModel {
public:
    std::vector<int32_t> levelList;  // ascending, at least one entry (checked when the template loads)
    int32_t level = 0;

    // The number of open tiles: the current tier's entry (the last tier's past the end); 0 without tiers.
    int32_t limitIndex() const;

    // --- Contract ---
    void ResetBoard() override;
    // Only open tiles take dice.
    bool IsConsumable(int32_t _index) const override;
    // Opens the next tier once every open tile is consumed.
    void ConsumeBoard(int32_t _index) override;

    // --- Reuse ---
    void KeepAsBuilt() override;
    void PutBackAsBuilt() override;

private:
    int32_t builtLevel = 0;
};

}  // namespace App
