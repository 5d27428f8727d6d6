/*
 * Fills the three labels from the stage hero and the battle model, on enable and again whenever
 * the model announces a state. Level comes from the stage hero, while cool time and attack come
 * from the model's heroStatus, so SetupStatus has to run before a refresh can show this battle's
 * values.
 */
#include "battle/BattleHeroInfoPresenter.h"

#include <cmath>
#include <cstdio>

#include "battle/BattleManageModel.h"
#include "config/StringTableModel.h"
#include "core/GlobalModel.h"
#include "core/InGameState.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "stage/model/InGameUserModel.h"

namespace App {

void BattleHeroInfoPresenter::OnEnable() {
    Refresh();
    if (model)
        model->OnStateChangedAsObservable().Subscribe([this](const BattleState&) { Refresh(); }).AddTo(this);
}

void BattleHeroInfoPresenter::Refresh() {
    if (!model) return;
    auto* inGame = GlobalModel::InGameState();
    if (textMeshLevel && inGame && inGame->InGameUser)
        textMeshLevel->SetText(Engine::TextFormat::Format(
            StringTableModel::GetString("BATTLE_TEXT_LEVEL_DESCRIPTION"), inGame->InGameUser->Level()));
    if (textMeshCooltime)
        textMeshCooltime->SetText(
            Engine::TextFormat::Format(StringTableModel::GetString("BATTLE_TEXT_COOLTIME_DESCRIPTION"),
                                       FormatCooltime(model->heroStatus.cooltime)));
    if (textMeshAttack)
        textMeshAttack->SetText(Engine::TextFormat::Format(
            StringTableModel::GetString("BATTLE_TEXT_ATTACK_DESCRIPTION"), model->heroStatus.attack));
}

std::string BattleHeroInfoPresenter::FormatCooltime(double seconds) {
    // These print as words without an exponent, which the parsing below could not split.
    if (std::isnan(seconds)) return "NaN";
    if (std::isinf(seconds)) return seconds > 0 ? "Infinity" : "-Infinity";
    // Rounded to 15 significant digits, then the digits laid out around the decimal point by hand so
    // that no exponent shows.
    char buffer[32];
    // One digit before the point and 14 after it make the 15; the sign is left out here and put
    // back at the end.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(seconds));
    const std::string scientific(buffer);
    const size_t e = scientific.find('e');
    // Skips the point at index 1, so 1.5 becomes the digits 150000000000000 with exponent 0.
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string integerPart;
    std::string fraction;
    if (exponent >= 0) {
        const size_t split = static_cast<size_t>(exponent) + 1;
        // An exponent of 20 needs 21 integer digits, so six zeros are added to the 15.
        if (digits.size() < split) digits.append(split - digits.size(), '0');
        integerPart = digits.substr(0, split);
        fraction = digits.substr(split);
    } else {
        integerPart = "0";
        // For 0.05 the exponent is -2: one zero goes before the digits, giving "0.05" once
        // trimmed.
        fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // When the fraction is all zeros the search returns npos, and npos + 1 wraps to 0, which
    // erases it whole.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (integerPart == "0" && fraction.empty()) return "0";
    std::string text = seconds < 0 ? "-" : "";
    text += integerPart;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace App
