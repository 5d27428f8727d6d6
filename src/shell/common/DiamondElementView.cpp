/*
 * Writes a 64-bit count into a label and hands out a button's click stream; a null label is
 * skipped, a null button throws.
 */
#include "shell/common/DiamondElementView.h"

#include <stdexcept>
#include <string>

#include "engine/Button.h"
#include "engine/Label.h"

namespace App {

void DiamondElementView::UpdateView(int64_t diamond) {
    if (textMesh) textMesh->SetText(std::to_string(diamond));
}

Rx::Observable<Rx::Unit> DiamondElementView::AsEventObservable() const {
    if (!button) throw std::logic_error("[DiamondElementView] button is not set");
    return button->OnClickAsObservable();
}

}  // namespace App
