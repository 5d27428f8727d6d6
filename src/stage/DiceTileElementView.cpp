#include "stage/DiceTileElementView.h"

#include <stdexcept>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

namespace App {

namespace {

// This helper and the three after it ignore a null part, so a tile may be wired without some of
// them.
void Show(Engine::GameObject* part, bool visible) {
    if (part) part->SetActive(visible);
}

void ShowIcon(Engine::Image* icon, bool visible) {
    if (icon) icon->gameObject().SetActive(visible);
}

void ShowLabel(Engine::Label* label, bool visible) {
    if (label) label->gameObject().SetActive(visible);
}

void SetText(Engine::Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void DiceTileElementView::UpdateView(const DiceTileInfo& _info, bool _isDouble) {
    const bool isDouble = _isDouble || _info.isDouble;
    // Boards are shown again on every change of the stage; a tile already showing this leaves its
    // parts as they are (nothing else sets them).
    const ShownLook look{_info.type, _info.value, isDouble, _info.isConsumed, _info.isCollected};
    if (shown && *shown == look) return;
    shown = look;
    // A face-0 DICE tile is a hole in the grid: it has neither look, so it must not keep replaying the
    // use-up motion either.
    const bool isGap = _info.type == DiceTileType::DICE && !isDouble && _info.value == 0;

    if (!isGap && _info.isConsumed && consumeView && !consumeView->activeSelf() && animator)
        animator->SetTrigger(DAMPING_TRIGGER);
    Show(normalView, !_info.isConsumed);
    Show(consumeView, _info.isConsumed);
    Show(normalBase, !_info.isCollected);
    Show(normalCollect, _info.isCollected);

    switch (_info.type) {
        case DiceTileType::DICE: {
            ShowIcon(icon, false);
            ShowLabel(textMesh, true);
            const std::string value = std::to_string(_info.value);
            if (isDouble) {
                SetText(textMesh, value + DOUBLE_SYMBOL + value);
            } else if (_info.value < 0) {
                SetText(textMesh, "");
            } else if (_info.value == 0) {
                SetText(textMesh, "X");
                Show(normalView, false);
                Show(consumeView, false);
            } else {
                SetText(textMesh, value);
            }
            return;
        }
        case DiceTileType::DICE_RANGE:
            ShowIcon(icon, false);
            ShowLabel(textMesh, true);
            // GCC 12 warns falsely that the string concatenation below overlaps itself (-Wrestrict, GCC bug 105329).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
            SetText(textMesh, " " + std::to_string(_info.value) + DIE_SYMBOL);
#pragma GCC diagnostic pop
            return;
        case DiceTileType::COIN:
            ShowIcon(icon, !_info.isCollected);
            ShowLabel(textMesh, _info.isCollected);
            if (_info.isCollected) SetText(textMesh, std::to_string(_info.value));
            return;
    }
}

Rx::Observable<int32_t> DiceTileElementView::OnClickAsObservable(int32_t _index) const {
    return Clicks().Select([_index](const Rx::Unit&) { return _index; });
}

Rx::Observable<Rx::Unit> DiceTileElementView::Clicks() const {
    // A missing button is reported when the stream is requested, not at the first click.
    if (!button) throw std::logic_error("[DiceTileElementView] no button wired on " + gameObject().name());
    return button->OnClickAsObservable();
}

}  // namespace App
