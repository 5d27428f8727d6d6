/*
 * Turns two remote config texts into the catalogue and the odds table of the scene's single
 * instance, then answers lookups from them. Each loader builds a complete new list before it
 * touches the instance, so a text that throws leaves its own table as it was. Artifacts pass
 * FindFault on the way in, while weights are checked as they are read. Loaders and lookups are
 * static and reach the tables through Model(), so the instance must exist first.
 */
#include "artifacts/ArtifactDatabaseModel.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "artifacts/ArtifactBoardLayout.h"
#include "platform/RemoteConfigAccess.h"
#include "config/SettingsReader.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace App {
namespace {

// Throws instead of returning null, so callers use the result without a check.
ArtifactDatabaseModel& Model() {
    auto* model = ArtifactDatabaseModel::Instance();
    if (!model) throw std::logic_error("[ArtifactDatabaseModel] no instance in the running scene");
    return *model;
}

// An empty text counts as blank too, since all_of holds for an empty range. Taking the character
// as unsigned char matters because isspace is undefined for negative values.
bool IsBlank(const std::string& _json) {
    return std::all_of(_json.begin(), _json.end(), [](unsigned char c) { return std::isspace(c); });
}

// A reward type by number, or by member name.
RewardType ReadRewardType(const SettingsReader& r) {
    if (r.node().is_string()) {
        const std::string name = r.AsString();
        // Names are found by trying the numbers -1 to 99 and comparing their text. A type numbered
        // outside that range needs this bound widened before it can be given by name.
        for (int32_t number = -1; number <= 99; ++number)
            if (IsKnownRewardType(number) && ToString(static_cast<RewardType>(number)) == name)
                return static_cast<RewardType>(number);
        r.Fail("unknown reward type \"" + name + "\"");
    }
    return static_cast<RewardType>(r.AsInt());
}

// A missing type keeps the default of ArtifactReward, and a missing side or connection list
// becomes an empty one. The side is judged later by FindFault, which can reject one artifact
// without failing the load.
ArtifactReward ReadReward(const SettingsReader& r) {
    r.ExpectObject();
    ArtifactReward reward;
    if (r.Has("type")) reward.type = ReadRewardType(r.Member("type"));
    reward.position = r.String("position").value_or("");
    reward.index = r.Int("index");
    reward.isCollected = r.Has("isCollected") && r.Member("isCollected").AsBool();
    reward.connections = r.List("connections", [](const SettingsReader& c) {
                              c.ExpectObject();
                              return ArtifactPosition{c.Int("x"), c.Int("y")};
                          }).value_or(std::vector<ArtifactPosition>{});
    return reward;
}

ArtifactInfo ReadArtifact(const SettingsReader& r) {
    r.ExpectObject();
    ArtifactInfo info;
    info.id = r.String("id").value_or("");
    info.grade = r.Int("grade");
    info.axis = r.String("axis").value_or("");
    // One inner list per line of the board. The codes are stored raw;
    // ArtifactBoardModel::TileFromCode turns them into tiles when a card is drawn.
    info.diceTiles = r.List("diceTiles", [](const SettingsReader& line) {
                          return line.AsList([](const SettingsReader& code) { return code.AsInt(); });
                      }).value_or(std::vector<std::vector<int32_t>>{});
    info.rewardTiles = r.List("rewardTiles", ReadReward).value_or(std::vector<ArtifactReward>{});
    return info;
}

std::string Describe(const ArtifactPosition& p) {
    return Engine::TextFormat::Format("({0}, {1})", p.x, p.y);
}

}  // namespace

// The catalogue is stored before the odds are read, so a throw from the odds text leaves the new
// catalogue beside the previous odds.
void ArtifactDatabaseModel::UpdateSetting() {
    UpdateArtifactTable(Mirel_Utils::RemoteConfigAccess::GetValue(ARTIFACT_KEY).StringValue());
    UpdateProbTable(Mirel_Utils::RemoteConfigAccess::GetValue(PROB_KEY).StringValue());
}

void ArtifactDatabaseModel::UpdateArtifactTable(const std::string& _json) {
    // Handled before parsing, because blank text is not valid JSON and would throw. Clearing the
    // table also drops artifacts of an earlier load.
    if (IsBlank(_json)) {
        Engine::Log::Error("[ArtifactDatabaseModel] ARTIFACT_INFO_LIST is empty: the catalogue holds no artifact");
        Model().table.clear();
        return;
    }
    const nlohmann::json document = SettingsReader::Parse(ARTIFACT_KEY, _json);
    const auto parsed = SettingsReader(ARTIFACT_KEY, document).AsList(ReadArtifact);
    std::vector<ArtifactInfo> sound;
    for (const ArtifactInfo& info : parsed) {
        if (auto fault = FindFault(info)) {
            Engine::Log::Error("[ArtifactDatabaseModel] artifact \"" + info.id + "\" left out: " + *fault);
            continue;
        }
        // Indices count the artifacts kept, not the entries of the text: if the second of three is
        // left out, the third gets index 1.
        sound.push_back(info);
    }
    Model().table = std::move(sound);
}

void ArtifactDatabaseModel::UpdateProbTable(const std::string& _json) {
    if (IsBlank(_json)) {
        Engine::Log::Error("[ArtifactDatabaseModel] GACHA_PROB_LIST is empty: no gacha draw is possible");
        Model().gachaProbTable.clear();
        return;
    }
    const nlohmann::json document = SettingsReader::Parse(PROB_KEY, _json);
    auto parsed = SettingsReader(PROB_KEY, document).AsList([](const SettingsReader& list) {
        return list.AsList([](const SettingsReader& weight) {
            const int32_t w = weight.AsInt();
            // A weight of 0 is accepted. A negative one is a fault of the text as a whole, unlike
            // a faulty artifact, which is skipped by itself.
            if (w < 0) weight.Fail("a weight below 0");
            return w;
        });
    });
    Model().gachaProbTable = std::move(parsed);
}

Rx::Observable<Rx::Unit> ArtifactDatabaseModel::AsObservable() { return Model()._subject.AsObservable(); }

// Returns the first fault found, so an artifact with several shows them one at a time. It looks at
// one artifact alone and does not compare ids across the catalogue.
std::optional<std::string> ArtifactDatabaseModel::FindFault(const ArtifactInfo& _info) {
    if (_info.id.empty()) return "no id";
    if (_info.grade < 0) return "grade " + std::to_string(_info.grade) + " is below 0";
    if (!ArtifactBoardLayout::IsKnownAxis(_info.axis)) return "axis \"" + _info.axis + "\" is neither HORIZONTAL nor VERTICAL";
    // The default settings are enough, since the checks below use the sides and the number of
    // places, not the coordinates. The axis has to be known by now, as the layout is computed from
    // it.
    const ArtifactBoardLayout layout = ArtifactBoardLayout::Compute(_info, ArtifactBoardLayout::Settings{});
    for (size_t i = 0; i < _info.rewardTiles.size(); ++i) {
        const ArtifactReward& reward = _info.rewardTiles[i];
        const std::string which = "reward " + std::to_string(i);
        // Tested before PlaceOf, which gives none for an unknown side as well as for a bad index.
        // This keeps the two messages apart and makes places valid for the size in the second one.
        const auto* places = layout.Places(reward.position);
        if (!places) return which + " stands on side \"" + reward.position + "\", which is no side of a board";
        if (!layout.PlaceOf(reward))
            return which + " takes place " + std::to_string(reward.index) + " of side " + reward.position +
                   ", which has " + std::to_string(places->size());
        for (const ArtifactPosition& connection : reward.connections)
            if (!_info.IsInside(connection)) return which + " is connected to " + Describe(connection) + ", off the board";
    }
    return std::nullopt;
}

// If two artifacts share an id, the first in the table is returned; IndexOf picks the same one.
std::optional<ArtifactInfo> ArtifactDatabaseModel::GetArtifactInfo(const std::string& _id) {
    const auto& table = Model().table;
    auto it = std::find_if(table.begin(), table.end(), [&](const ArtifactInfo& a) { return a.id == _id; });
    if (it == table.end()) return std::nullopt;
    return *it;
}

std::optional<ArtifactInfo> ArtifactDatabaseModel::GetArtifactInfo(int32_t _index) {
    const auto& table = Model().table;
    // The sign is tested before the cast, since -1 as a size_t would be a huge number.
    if (_index < 0 || static_cast<size_t>(_index) >= table.size()) return std::nullopt;
    return table[static_cast<size_t>(_index)];
}

// Returns the live table, not a copy, so a later load changes what a held reference shows and
// invalidates references to its elements.
const std::vector<ArtifactInfo>& ArtifactDatabaseModel::GetAllArtifactInfo() { return Model().table; }

// Both ends are included: 1 to 2 takes grades 1 and 2. A minimum above the maximum gives an empty
// list.
std::vector<ArtifactInfo> ArtifactDatabaseModel::GetArtifactInfoByGrade(int32_t _min, int32_t _max) {
    std::vector<ArtifactInfo> list;
    for (const ArtifactInfo& a : Model().table)
        if (a.grade >= _min && a.grade <= _max) list.push_back(a);
    return list;
}

std::vector<ArtifactInfo> ArtifactDatabaseModel::GetArtifactInfoByGrade(int32_t _grade) {
    return GetArtifactInfoByGrade(_grade, _grade);
}

// The result fits GetArtifactInfo(int32_t), which answers none for the -1 of an unknown id.
int32_t ArtifactDatabaseModel::IndexOf(const std::string& _id) {
    const auto& table = Model().table;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].id == _id) return static_cast<int32_t>(i);
    return -1;
}

std::vector<int32_t> ArtifactDatabaseModel::GetGachaProbList(int32_t _index) {
    const auto& lists = Model().gachaProbTable;
    if (lists.empty()) {
        Engine::Log::Error("[ArtifactDatabaseModel] no gacha odds for ticket kind " + std::to_string(_index));
        return {};
    }
    // With two lists, kind 5 reads list 1 and kind -1 reads list 0. The empty table has to be
    // dealt with above, as clamp needs an upper bound not below the lower.
    const int32_t last = static_cast<int32_t>(lists.size()) - 1;
    return lists[static_cast<size_t>(std::clamp(_index, 0, last))];
}

}  // namespace App
