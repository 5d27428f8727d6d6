#pragma once
// The artifact catalogue and the gacha odds, parsed once during start-up from "ARTIFACT_INFO_LIST" and
// "GACHA_PROB_LIST" and read-only afterwards. Every artifact is checked as it loads: one that could not
// be drawn (an unknown axis or side, a reward place past its side's places, a connection off the board)
// is left out with an error naming it, and the rest of the catalogue loads. A text that is not JSON of
// the expected shape fails the whole load, so start-up fetches again; an empty or missing text gives an
// empty catalogue or odds table, logged as an error.
//
// The odds: gachaProbTable[kind][grade] is the weight of the grade for that ticket kind (0 silver,
// 1 gold). The draw and the odds shown to the player both read them here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "artifacts/model/ArtifactInfo.h"
#include "engine/SceneSingleton.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace App {

class ArtifactDatabaseModel : public SceneSingleton<ArtifactDatabaseModel> {
public:
    static constexpr const char* ARTIFACT_KEY = "ARTIFACT_INFO_LIST";
    static constexpr const char* PROB_KEY = "GACHA_PROB_LIST";

    std::vector<ArtifactInfo> table;
    std::vector<std::vector<int32_t>> gachaProbTable;

    // --- Loading ---
    static void UpdateSetting();
    // Throw Mirel_Utils::RemoteConfigError on a text that is not of the expected shape.
    static void UpdateArtifactTable(const std::string& _json);
    static void UpdateProbTable(const std::string& _json);
    static Rx::Observable<Rx::Unit> AsObservable();
    // Why the artifact could not be drawn; none for a sound one.
    static std::optional<std::string> FindFault(const ArtifactInfo& _info);

    // --- Artifacts ---
    static std::optional<ArtifactInfo> GetArtifactInfo(const std::string& _id);
    static std::optional<ArtifactInfo> GetArtifactInfo(int32_t _index);
    static const std::vector<ArtifactInfo>& GetAllArtifactInfo();
    static std::vector<ArtifactInfo> GetArtifactInfoByGrade(int32_t _min, int32_t _max);
    static std::vector<ArtifactInfo> GetArtifactInfoByGrade(int32_t _grade);
    static int32_t IndexOf(const std::string& _id);

    // --- Gacha odds ---
    // The list of the ticket kind, the index clamped to the lists there are; empty (with an error in
    // the log) when the table holds no list at all.
    static std::vector<int32_t> GetGachaProbList(int32_t _index);

private:
    Rx::Subject<Rx::Unit> _subject;
};

}  // namespace App
