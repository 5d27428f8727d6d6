/*
 * Paints the given parts of a control in colours looked up for the world of the stage being
 * played.
 */
#include "battle/BattleButtonColors.h"

#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "shell/common/ColorDatabase.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void BattleButtonColors::Apply(const std::string& colorTemplate, Engine::Image* buttonCap,
                               Engine::Image* buttonBody, Engine::Label* label) {
    const ColorDatabase* colors = ColorDatabase::Instance();
    auto* inGame = GlobalModel::InGameState();
    // Without the colour table or a stage hero the control keeps the colours it has.
    if (!colors || !inGame || !inGame->InGameUser) return;
    const int32_t world = inGame->InGameUser->World();
    // A template "X_{0}_{1}" in world 2 asks the table for "X_2_TOP".
    auto color = [&](const char* part) {
        return colors->GetColorFromTable(Engine::TextFormat::Format(colorTemplate, world, part));
    };
    if (buttonCap) buttonCap->color = color("TOP");
    if (buttonBody) buttonBody->color = color("BOTTOM");
    if (label) label->color = color("TEXT");
}

}  // namespace App
