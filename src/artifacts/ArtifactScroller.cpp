/*
 * Scrolls a row of cards by drag, glide and snap. Dragging writes the position directly and leaves
 * a resting target on release; Update then spends any velocity and eases towards that target, or
 * towards the nearest card without one. SetScrollPosition is the one way to move: it clamps the
 * position and lays out the cards. Rest positions are whole multiples of the card width, which
 * puts a card in the middle only if the padding is half of the frame width less the card width.
 */
#include "artifacts/ArtifactScroller.h"

#include <algorithm>
#include <cmath>

#include "artifacts/ArtifactStaticCellView.h"
#include "engine/DragInput.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace App {

void ArtifactScroller::OnEnable() {
    if (!dragInput) return;
    dragInput->OnDragAsObservable()
        .Subscribe([this](const Engine::DragEvent& e) {
            switch (e.phase) {
                case Engine::DragPhase::BEGIN:
                    dragging = true;
                    velocity = 0;
                    dragStartPosition = scrollPosition;
                    restTarget.reset();
                    return;
                case Engine::DragPhase::MOVE:
                    // Delta is taken from the position at the start of the drag, so from 320 a
                    // Delta of -100 gives 420.
                    SetScrollPosition(dragStartPosition - e.Delta().x);
                    return;
                case Engine::DragPhase::END: {
                    dragging = false;
                    SetScrollPosition(dragStartPosition - e.Delta().x);
                    // A short swipe still moves on by one card rather than springing back.
                    const float size = CellSize();
                    const float start = std::round(dragStartPosition / size);
                    float target = std::round(scrollPosition / size);
                    const float moved = scrollPosition - dragStartPosition;
                    // With cards 320 wide the threshold is 48: a swipe from 320 to 380 still
                    // rounds to card 1, but moved 60, so the target becomes card 2 at 640. A
                    // target past either end is clamped in Update.
                    if (target == start && std::abs(moved) > size * 0.15f) target += moved > 0 ? 1 : -1;
                    restTarget = target * size;
                    return;
                }
            }
        })
        .AddTo(this);
}

void ArtifactScroller::ReloadData() {
    for (auto* cell : cells)
        if (cell) cell->gameObject().Destroy();
    cells.clear();
    if (!Delegate) return;
    const int32_t count = Delegate->GetNumberOfCells(*this);
    for (int32_t i = 0; i < count; ++i)
        if (auto* cell = Delegate->GetCellView(*this, i, i)) cells.push_back(cell);
    // The old position may lie beyond a shorter new list; setting it again clamps it and places
    // the new cards.
    SetScrollPosition(scrollPosition);
}

float ArtifactScroller::FrameWidth() const { return gameObject().rect.sizeDelta.x; }

float ArtifactScroller::CellSize() const {
    // Without cards the size is 1, so callers can divide by it. Otherwise card 0's width stands
    // for all of them.
    if (!Delegate || cells.empty()) return 1;
    return std::max(1.0f, Delegate->GetCellViewSize(const_cast<ArtifactScroller&>(*this), 0));
}

float ArtifactScroller::MaxScroll() const { return std::max(0.0f, (static_cast<float>(cells.size()) - 1) * CellSize()); }

void ArtifactScroller::SetScrollPosition(float _position) {
    scrollPosition = std::clamp(_position, 0.0f, MaxScroll());
    LayoutCells();
}

int32_t ArtifactScroller::GetCellViewIndexAtPosition(float _position) const {
    if (cells.empty()) return -1;
    // The card whose span holds the position, measured from the first card's left edge; a position in a
    // margin, before the first or past the last card, belongs to the card at that end.
    const float index = std::floor((_position - padding) / CellSize() + 0.5f);
    return static_cast<int32_t>(std::clamp(index, 0.0f, static_cast<float>(cells.size() - 1)));
}

// With padding 200, cards 320 wide and a frame of 720, index 2 gives 200 + 640 + 160 - 360 = 640,
// exactly its rest position. Glide and target are dropped first, or Update would carry the list
// away again.
void ArtifactScroller::JumpToDataIndex(int32_t _dataIndex, float _scrollerOffset, float _cellOffset) {
    if (cells.empty()) return;
    velocity = 0;
    restTarget.reset();
    const float cellStart = padding + static_cast<float>(_dataIndex) * CellSize();
    SetScrollPosition(cellStart + _cellOffset * CellSize() - _scrollerOffset * FrameWidth());
}

float ArtifactScroller::DistanceFromMiddle(const ArtifactStaticCellView& _cell) const {
    return std::abs(_cell.gameObject().rect.anchoredPosition.x);
}

void ArtifactScroller::LayoutCells() {
    const float size = CellSize();
    for (size_t i = 0; i < cells.size(); ++i) {
        // The card's middle relative to the frame's middle.
        const float middle = padding + (static_cast<float>(i) + 0.5f) * size - scrollPosition - FrameWidth() / 2;
        auto& rect = cells[i]->gameObject().rect;
        rect.anchoredPosition.x = middle;
    }
}

bool ArtifactScroller::UpdateNeedsEveryFrame() const {
    if (dragging || cells.empty()) return false;
    if (velocity != 0 || restTarget) return true;
    const float rest = std::clamp(std::round(scrollPosition / CellSize()) * CellSize(), 0.0f, MaxScroll());
    // An exact comparison works because Update finishes by writing the rest value itself.
    return rest != scrollPosition;
}

void ArtifactScroller::Update() {
    if (dragging || cells.empty()) return;
    const float dt = static_cast<float>(scene().time().deltaTime);
    if (std::abs(velocity) > 1) {
        SetScrollPosition(scrollPosition + velocity * dt);
        // The factor stops at 0, so a frame longer than 1/6 second ends the glide instead of
        // reversing it.
        velocity *= std::max(0.0f, 1 - VELOCITY_DECAY * dt);
        return;
    }
    velocity = 0;
    const float rest = std::clamp(restTarget ? *restTarget : std::round(scrollPosition / CellSize()) * CellSize(),
                                  0.0f, MaxScroll());
    // Easing closes only a share of the gap each frame, so the last half unit is taken in one
    // step.
    if (std::abs(rest - scrollPosition) < 0.5f) {
        restTarget.reset();
        if (rest != scrollPosition) SetScrollPosition(rest);
        return;
    }
    SetScrollPosition(scrollPosition + (rest - scrollPosition) * std::min(1.0f, SNAP_SPEED * dt));
}

}  // namespace App
