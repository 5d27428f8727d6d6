#include "shell/common/StageNameElementView.h"

#include <string>

#include "config/StringTableModel.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"

namespace App {

void StageNameElementView::UpdateView(int32_t data) {
    if (stageText)
        stageText->SetText(Engine::TextFormat::Format(StringTableModel::GetString(STAGE_FORMAT_KEY), int64_t{data} + 1));
}

}  // namespace App
