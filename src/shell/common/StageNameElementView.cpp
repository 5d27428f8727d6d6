/*
 * Turns a 0-based number into a label text: 0 reads "Stage 1".
 */
#include "shell/common/StageNameElementView.h"

#include <string>

#include "engine/Label.h"

namespace App {

void StageNameElementView::UpdateView(int32_t data) {
    // Widened to 64 bits before the addition, so INT32_MAX does not overflow.
    if (stageText) stageText->SetText("Stage " + std::to_string(int64_t{data} + 1));
}

}  // namespace App
