#pragma once
// Fills the inventory's carousel: every artifact of the catalogue, those the player owns first, each
// group in catalogue order. Each time the page opens the list is rebuilt and, two frames later, the
// equipped artifact's card is brought to the middle.

#include <cstdint>
#include <string>
#include <vector>

#include "artifacts/ArtifactScroller.h"
#include "artifacts/model/ArtifactInfo.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace App {

class ArtifactScrollListPresenter : public Engine::Component, public ArtifactScroller::DataSource {
public:
    std::vector<ArtifactInfo> data;
    ArtifactScroller* scroller = nullptr;
    std::string cellTemplate;
    float cellViewSize = 320;

    // The catalogue in display order for the owned list.
    static std::vector<ArtifactInfo> DisplayOrder(const std::vector<ArtifactInfo>& _catalogue,
                                                  const std::vector<std::string>& _owned);

    // --- Data source ---
    int32_t GetNumberOfCells(ArtifactScroller& _scroller) override;
    float GetCellViewSize(ArtifactScroller& _scroller, int32_t _dataIndex) override;
    ArtifactStaticCellView* GetCellView(ArtifactScroller& _scroller, int32_t _dataIndex, int32_t _cellIndex) override;
    void AddVelocity(float _amount);

protected:
    void OnEnable() override;

private:
    void SetMargins();
    Engine::Routine JumpToEquipped();

    bool _init = false;
};

}  // namespace App
