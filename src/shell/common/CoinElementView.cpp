/*
 * Writes the coin count to the label as plain digits.
 */
#include "shell/common/CoinElementView.h"

#include <string>

#include "engine/Label.h"

namespace App {

void CoinElementView::UpdateView(int64_t credit) {
    if (textMesh) textMesh->SetText(std::to_string(credit));
}

}  // namespace App
