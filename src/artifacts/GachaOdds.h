#pragma once
// The odds of a gacha draw, for the draw itself and for the odds the player is shown, from the one
// table both read: the catalogue's probability list of the ticket kind, where a grade that no artifact
// of the catalogue has counts as weight 0 (it can never be drawn, so it must not swallow a ticket). The
// grade is drawn with exactly its weight's share of the total, then one artifact of the grade uniformly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App::Service {
class IRandomGenerateService;
}

namespace App {

class GachaOdds {
public:
    GachaOdds() = delete;

    // --- Odds ---
    // The weight of each grade that can be drawn with the ticket kind.
    static std::vector<int32_t> EffectiveWeights(int32_t _kind);
    static bool CanDraw(int32_t _kind);
    // Between 0 and 1; 0 for a kind that cannot draw.
    static double GradeChance(int32_t _kind, int32_t _grade);
    static double ArtifactChance(int32_t _kind, const std::string& _id);

    // --- Drawing ---
    // An artifact id; none when the kind cannot draw.
    static std::optional<std::string> Draw(Service::IRandomGenerateService& _random, int32_t _kind);
};

}  // namespace App
