/*
 * Keeps the die views in step with the stage's dice table and sends clicks back to it. A state
 * notification redraws the dice and moves them between the two anchors by their selected flag. A
 * click changes no view itself: it only calls SelectElement on the table, and the look follows
 * with the next notification.
 */
#include "stage/DiceTablePresenter.h"

#include <algorithm>
#include <stdexcept>

#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/GameObject.h"
#include "stage/DiceElementView.h"
#include "stage/model/DiceTableModel.h"

namespace App {

namespace {

// Keeps the die views under one anchor in table order, whichever order they arrived in.
void SortUnder(Engine::GameObject* anchor, const std::vector<DiceElementView*>& views) {
    // Only the slots the dice already hold are dealt out again: dice 0, 1 and 2 at slots 4, 1 and
    // 2 end up at 1, 2 and 4.
    if (!anchor) return;
    std::vector<Engine::GameObject*> placed;
    std::vector<int> slots;
    for (auto* view : views) {
        if (!view || view->gameObject().parent() != anchor) continue;
        placed.push_back(&view->gameObject());
        slots.push_back(view->gameObject().SiblingIndex());
    }
    std::sort(slots.begin(), slots.end());
    for (size_t k = 0; k < placed.size(); ++k) placed[k]->SetSiblingIndex(slots[k]);
}

}  // namespace

void DiceTablePresenter::OnEnable() {
    auto* state = GlobalModel::InGameState();
    if (!state) throw std::logic_error("[DiceTablePresenter] no InGameState in the scene");

    state->AsObservable()
        .Subscribe([this](const auto& stage) {
            const DiceTableModel* table = stage->DiceTable;
            if (!table) return;
            const size_t count = std::min(table->diceList.size(), diceViewList.size());
            bool moved = false;
            for (size_t i = 0; i < count; ++i) {
                DiceElementView* view = diceViewList[i];
                if (!view) continue;
                const DiceInfo& dice = table->diceList[i];
                view->UpdateView(dice);
                view->SetAnimationDelay(static_cast<int32_t>(i));
                Engine::GameObject* anchor = dice.isSelected ? overlayAnchor : layoutAnchor;
                // Reparenting only when the anchor differs keeps moved false on ordinary updates,
                // so the sorting below is skipped.
                if (anchor && view->gameObject().parent() != anchor) {
                    view->gameObject().SetParent(*anchor);
                    moved = true;
                }
            }
            if (moved) {
                // A move takes a die out of one anchor and adds it to the other, so both are put
                // back in table order.
                SortUnder(layoutAnchor, diceViewList);
                SortUnder(overlayAnchor, diceViewList);
            }
        })
        .AddTo(this);

    for (size_t i = 0; i < diceViewList.size(); ++i) {
        if (!diceViewList[i]) continue;
        const auto index = static_cast<int32_t>(i);
        diceViewList[i]
            ->AsEventObservable()
            .Subscribe([index](const Rx::Unit&) {
                // The stage is looked up at click time rather than captured, so a click while
                // there is no stage or no table does nothing.
                auto* stage = GlobalModel::InGameState();
                if (stage && stage->DiceTable) stage->DiceTable->SelectElement(index);
            })
            .AddTo(this);
    }
}

}  // namespace App
