#pragma once
// The inventory's carousel list: cards side by side in a frame, scrolled by dragging, gliding with its
// velocity and coming to rest with a card in the middle. Its data source says how many cards there are,
// how wide each is and makes them. Positions are in view units along the cards, from the left edge of
// the first margin; the scroll position is the part scrolled out to the left.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"

namespace Engine {
class DragInput;
class GameObject;
}  // namespace Engine

namespace App {

class ArtifactStaticCellView;

class ArtifactScroller : public Engine::Component {
public:
    class DataSource {
    public:
        virtual ~DataSource() = default;
        virtual int32_t GetNumberOfCells(ArtifactScroller& _scroller) = 0;
        virtual float GetCellViewSize(ArtifactScroller& _scroller, int32_t _dataIndex) = 0;
        virtual ArtifactStaticCellView* GetCellView(ArtifactScroller& _scroller, int32_t _dataIndex,
                                                    int32_t _cellIndex) = 0;
    };

    static constexpr float SNAP_SPEED = 12;      // share of the distance to the resting card closed per second
    static constexpr float VELOCITY_DECAY = 6;   // per second

    DataSource* Delegate = nullptr;
    Engine::GameObject* container = nullptr;  // the cards' parent, filling the frame
    Engine::DragInput* dragInput = nullptr;
    float padding = 0;  // left and right margins
    float velocity = 0;

    // --- Data ---
    void ReloadData();
    int32_t NumberOfCells() const { return static_cast<int32_t>(cells.size()); }
    const std::vector<ArtifactStaticCellView*>& Cells() const { return cells; }

    // --- Position ---
    float ScrollPosition() const { return scrollPosition; }
    void SetScrollPosition(float _position);
    float FrameWidth() const;
    // The card under the position, clamped to the cards there are; -1 without cards.
    int32_t GetCellViewIndexAtPosition(float _position) const;
    // Brings the card to the place given by the offsets at once (0.5, 0.5: its middle to the middle).
    void JumpToDataIndex(int32_t _dataIndex, float _scrollerOffset = 0.5f, float _cellOffset = 0.5f);
    // The card's distance from the frame's middle, in view units.
    float DistanceFromMiddle(const ArtifactStaticCellView& _cell) const;

protected:
    void OnEnable() override;
    void Update() override;
    // Gliding or coming to rest moves every frame.
    bool UpdateNeedsEveryFrame() const override;

private:
    float CellSize() const;
    float MaxScroll() const;
    void LayoutCells();

    std::vector<ArtifactStaticCellView*> cells;
    float scrollPosition = 0;
    float dragStartPosition = 0;
    std::optional<float> restTarget;
    bool dragging = false;
};

}  // namespace App
