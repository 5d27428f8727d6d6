/*
 * Computes everything from one weight list per ticket kind, which EffectiveWeights rebuilds on
 * each call, so no state is kept here between showing odds and drawing. CanDraw, GradeChance and
 * Draw all start from that list, and ArtifactChance splits a grade's chance over its entries. Draw
 * asks for two random numbers, first for the grade, then for the artifact within it.
 */
#include "artifacts/GachaOdds.h"

#include <numeric>

#include "artifacts/ArtifactDatabaseModel.h"
#include "core/model/IRandomGenerateService.h"

namespace App {
namespace {

int64_t Total(const std::vector<int32_t>& _weights) {
    // The start value sets the type of the sum: a plain 0 would add up in int and could overflow.
    return std::accumulate(_weights.begin(), _weights.end(), int64_t{0});
}

}  // namespace

std::vector<int32_t> GachaOdds::EffectiveWeights(int32_t _kind) {
    std::vector<int32_t> weights = ArtifactDatabaseModel::GetGachaProbList(_kind);
    for (size_t grade = 0; grade < weights.size(); ++grade)
        if (ArtifactDatabaseModel::GetArtifactInfoByGrade(static_cast<int32_t>(grade)).empty()) weights[grade] = 0;
    return weights;
}

bool GachaOdds::CanDraw(int32_t _kind) { return Total(EffectiveWeights(_kind)) > 0; }

double GachaOdds::GradeChance(int32_t _kind, int32_t _grade) {
    const auto weights = EffectiveWeights(_kind);
    const int64_t total = Total(weights);
    if (total <= 0 || _grade < 0 || static_cast<size_t>(_grade) >= weights.size()) return 0;
    return static_cast<double>(weights[static_cast<size_t>(_grade)]) / static_cast<double>(total);
}

double GachaOdds::ArtifactChance(int32_t _kind, const std::string& _id) {
    const auto info = ArtifactDatabaseModel::GetArtifactInfo(_id);
    if (!info) return 0;
    const auto sameGrade = ArtifactDatabaseModel::GetArtifactInfoByGrade(info->grade);
    // Every entry of the grade is one equal share, so an id listed twice has two shares.
    size_t shares = 0;
    for (const auto& a : sameGrade)
        if (a.id == _id) ++shares;
    // With a grade chance of 0.3 and three entries, an id listed twice gets 0.3 * 2 / 3 = 0.2.
    return GradeChance(_kind, info->grade) * static_cast<double>(shares) / static_cast<double>(sameGrade.size());
}

std::optional<std::string> GachaOdds::Draw(Service::IRandomGenerateService& _random, int32_t _kind) {
    const auto weights = EffectiveWeights(_kind);
    const int64_t total = Total(weights);
    if (total <= 0 || total > INT32_MAX) return std::nullopt;
    const int32_t roll = _random.GetRandom(0, static_cast<int32_t>(total - 1));
    int64_t sum = 0;
    size_t grade = 0;
    for (; grade < weights.size(); ++grade) {
        sum += weights[grade];
        // With weights 70, 0, 30 a roll of 69 stops at grade 0, while 70 passes grade 1, whose sum
        // is still 70, and stops at grade 2.
        if (roll < sum) break;
    }
    if (grade >= weights.size()) return std::nullopt;
    const auto candidates = ArtifactDatabaseModel::GetArtifactInfoByGrade(static_cast<int32_t>(grade));
    const int32_t pick = _random.GetRandom(0, static_cast<int32_t>(candidates.size()) - 1);
    if (pick < 0 || static_cast<size_t>(pick) >= candidates.size()) return std::nullopt;
    return candidates[static_cast<size_t>(pick)].id;
}

}  // namespace App
