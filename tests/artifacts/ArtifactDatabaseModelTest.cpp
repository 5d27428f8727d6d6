/*
 * Checks how the artifact catalogue and the gacha odds are read from JSON text and looked up
 * afterwards. The tables are reached through static calls, so each test loads its own texts before
 * asking for anything. Input falls into three groups: empty text logs an error and leaves an empty
 * table, text of the wrong shape throws, and a well-formed artifact that cannot be drawn is
 * dropped by itself with one logged error. Log messages are matched by fragments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artifacts/ArtifactDatabaseModel.h"
#include "platform/RemoteConfigError.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using App::ArtifactDatabaseModel;

// One plain tile per artifact unless a test needs more; the ids tell the grades apart.
std::string Artifact(const std::string& id, int grade, const std::string& extra = "") {
    // The extra text goes inside the rewardTiles brackets, so it must be zero or more complete
    // JSON objects. The id is pasted in without escaping.
    return R"({"id":")" + id + R"(","grade":)" + std::to_string(grade) +
           R"(,"axis":"VERTICAL","diceTiles":[[1]],"rewardTiles":[)" + extra + "]}";
}

class ArtifactDatabaseModelTest : public ::testing::Test {
protected:
    Engine::Scene scene;

    // The artifacts are joined into one array and keep their order, which the index lookups rely
    // on. The default odds hold two lists of three weights, one weight per grade.
    void Load(const std::vector<std::string>& artifacts, const std::string& probs = "[[80,18,2],[40,45,15]]") {
        std::string json = "[";
        for (size_t i = 0; i < artifacts.size(); ++i) json += (i ? "," : "") + artifacts[i];
        ArtifactDatabaseModel::UpdateArtifactTable(json + "]");
        ArtifactDatabaseModel::UpdateProbTable(probs);
    }
    static std::vector<std::string> Ids(const std::vector<App::ArtifactInfo>& list) {
        std::vector<std::string> ids;
        for (const auto& a : list) ids.push_back(a.id);
        return ids;
    }
};

TEST_F(ArtifactDatabaseModelTest, LookupsByIdIndexAndGrade) {
    // The id "A" appears twice with different grades, so a result shows which of the two entries
    // was found.
    Load({Artifact("A", 0), Artifact("B", 1), Artifact("A", 2), Artifact("C", 2)});
    struct Case {
        const char* what;
        std::vector<std::string> got;
        std::vector<std::string> expected;
    };
    // Turns an optional into a list of one or no entries, so single lookups and list lookups
    // compare in the same table. The grade is added to tell the two "A" entries apart: "A/0" is
    // the first.
    const auto one = [](std::optional<App::ArtifactInfo> a) {
        return a ? std::vector<std::string>{a->id + "/" + std::to_string(a->grade)} : std::vector<std::string>{};
    };
    // A string looks up by id and a number by catalogue index. With four entries, index 4 is the
    // first one outside and gives nothing, just like -1. The grade range includes both of its
    // ends.
    const Case cases[] = {
        {"first of a repeated id", one(ArtifactDatabaseModel::GetArtifactInfo(std::string("A"))), {"A/0"}},
        {"ids compare exactly", one(ArtifactDatabaseModel::GetArtifactInfo(std::string("a"))), {}},
        {"index 1", one(ArtifactDatabaseModel::GetArtifactInfo(1)), {"B/1"}},
        {"index -1", one(ArtifactDatabaseModel::GetArtifactInfo(-1)), {}},
        {"index past the end", one(ArtifactDatabaseModel::GetArtifactInfo(4)), {}},
        {"grade 2 keeps both entries", Ids(ArtifactDatabaseModel::GetArtifactInfoByGrade(2)), {"A", "C"}},
        {"grades 1 to 2", Ids(ArtifactDatabaseModel::GetArtifactInfoByGrade(1, 2)), {"B", "A", "C"}},
        {"a grade nobody has", Ids(ArtifactDatabaseModel::GetArtifactInfoByGrade(5)), {}},
        {"the whole catalogue", Ids(ArtifactDatabaseModel::GetAllArtifactInfo()), {"A", "B", "A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
    // A repeated id gives its first index, and an unknown id gives -1.
    EXPECT_EQ(ArtifactDatabaseModel::IndexOf("A"), 0);
    EXPECT_EQ(ArtifactDatabaseModel::IndexOf("C"), 3);
    EXPECT_EQ(ArtifactDatabaseModel::IndexOf("D"), -1);
}

TEST_F(ArtifactDatabaseModelTest, ProbabilityListsClampTheirIndex) {
    Load({Artifact("A", 0)});
    // These repeat the default odds of Load and must change together with them.
    const std::vector<int32_t> silver = {80, 18, 2}, gold = {40, 45, 15};
    EXPECT_EQ(ArtifactDatabaseModel::GetGachaProbList(0), silver);
    EXPECT_EQ(ArtifactDatabaseModel::GetGachaProbList(1), gold);
    // Only indexes 0 and 1 exist, so 5 falls back to the last list and -1 to the first.
    EXPECT_EQ(ArtifactDatabaseModel::GetGachaProbList(5), gold);
    EXPECT_EQ(ArtifactDatabaseModel::GetGachaProbList(-1), silver);
}

TEST_F(ArtifactDatabaseModelTest, AnEmptyProbabilityTableGivesNoListAndSaysSo) {
    // The capture starts before the load, so the message is caught whether it is logged while
    // loading or at the lookup.
    Engine::LogCapture log;
    Load({Artifact("A", 0)}, "[]");
    EXPECT_TRUE(ArtifactDatabaseModel::GetGachaProbList(0).empty());
    EXPECT_TRUE(ArtifactDatabaseModel::GetGachaProbList(1).empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "no gacha odds"));
}

TEST_F(ArtifactDatabaseModelTest, EmptyTextsGiveAnEmptyCatalogueAndOddsWithAnError) {
    Engine::LogCapture log;
    // Real data is loaded first, so the empty results below show that empty text replaces the old
    // tables instead of leaving them in place. Text made of blanks counts as empty too.
    Load({Artifact("A", 0)});
    ArtifactDatabaseModel::UpdateArtifactTable("");
    ArtifactDatabaseModel::UpdateProbTable("  ");
    EXPECT_TRUE(ArtifactDatabaseModel::GetAllArtifactInfo().empty());
    EXPECT_TRUE(ArtifactDatabaseModel::GetGachaProbList(0).empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "ARTIFACT_INFO_LIST is empty"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "GACHA_PROB_LIST is empty"));
}

TEST_F(ArtifactDatabaseModelTest, TextsOfTheWrongShapeFailTheLoad) {
    // In turn: text that does not parse, an object where the list should be, a grade that is a
    // string, and dice tiles without their inner lists.
    const char* artifacts[] = {"{not json", R"({"id":"A"})", R"([{"id":"A","grade":"high"}])",
                               R"([{"id":"A","diceTiles":[1,2]}])"};
    for (const char* text : artifacts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ArtifactDatabaseModel::UpdateArtifactTable(text), Mirel_Utils::RemoteConfigError);
    }
    // The odds must be a list of lists of whole numbers that are not negative; each text breaks
    // one part of that.
    const char* probs[] = {"[1,2]", "[[1,-2]]", "{}", "[[1.5]]"};
    for (const char* text : probs) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ArtifactDatabaseModel::UpdateProbTable(text), Mirel_Utils::RemoteConfigError);
    }
}

TEST_F(ArtifactDatabaseModelTest, RecordsReadEveryFieldWithTheirDefaults) {
    // The first reward gives its type as a number and the second as a name. The unknown key is
    // there to show that it does not stop the load, and the second reward has no connections, so
    // their default is read.
    ArtifactDatabaseModel::UpdateArtifactTable(
        R"([{"id":"A","grade":1,"axis":"HORIZONTAL","unknown":3,"diceTiles":[[13,0],[-1]],
             "rewardTiles":[{"type":22,"position":"TOP","index":0,"connections":[{"x":0,"y":1}],"extraData":7},
                            {"type":"ATTACK_MULTI","position":"RIGHT","index":0,"isCollected":true}]}])");
    const auto a = ArtifactDatabaseModel::GetArtifactInfo(std::string("A"));
    // Stops the test here if the artifact was not found, since the lines below read through the
    // optional.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->axis, "HORIZONTAL");
    EXPECT_EQ(a->diceTiles, (std::vector<std::vector<int32_t>>{{13, 0}, {-1}}));
    ASSERT_EQ(a->rewardTiles.size(), 2u);
    EXPECT_EQ(a->rewardTiles[0].type, App::RewardType::COIN_2);
    EXPECT_FALSE(a->rewardTiles[0].isCollected) << "absent means uncollected";
    EXPECT_FALSE(a->rewardTiles[0].extraData.has_value()) << "extra data is never taken from the catalogue";
    EXPECT_EQ(a->rewardTiles[0].connections, (std::vector<App::ArtifactPosition>{{0, 1}}));
    EXPECT_EQ(a->rewardTiles[1].type, App::RewardType::ATTACK_MULTI) << "a member name reads too";
    EXPECT_TRUE(a->rewardTiles[1].isCollected);
    EXPECT_TRUE(a->rewardTiles[1].connections.empty());
}

// An artifact that cannot be drawn is left out of the catalogue, named in the error; the rest loads.
TEST_F(ArtifactDatabaseModelTest, ArtifactsThatCannotBeDrawnAreLeftOutByName) {
    struct Case {
        const char* id;
        std::string artifact;
        // A piece of the error text that must name what is wrong with this artifact.
        const char* fault;
    };
    // The helper's board is a single tile, which sets the limits: side TOP has one place, so index
    // 0 fits and 1 does not, and (0,0) is the only position a connection may name. The bad axis
    // needs its JSON written out because the helper fixes the axis.
    const Case cases[] = {
        {"BAD_SIDE", Artifact("BAD_SIDE", 0, R"({"type":21,"position":"MIDDLE","index":0,"connections":[]})"),
         "\"MIDDLE\""},
        {"BAD_INDEX", Artifact("BAD_INDEX", 0, R"({"type":21,"position":"TOP","index":1,"connections":[]})"),
         "place 1 of side TOP, which has 1"},
        {"NEGATIVE_INDEX", Artifact("NEGATIVE_INDEX", 0, R"({"type":21,"position":"TOP","index":-1,"connections":[]})"),
         "place -1"},
        {"OFF_BOARD",
         Artifact("OFF_BOARD", 0, R"({"type":21,"position":"TOP","index":0,"connections":[{"x":0,"y":1}]})"),
         "(0, 1), off the board"},
        {"BAD_AXIS", R"({"id":"BAD_AXIS","grade":0,"axis":"DIAGONAL","diceTiles":[[1]]})", "axis \"DIAGONAL\""},
        {"BAD_GRADE", R"({"id":"BAD_GRADE","grade":-1,"axis":"VERTICAL","diceTiles":[[1]]})", "grade -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh capture for each case, so the count of one error below covers this load alone.
        Engine::LogCapture log;
        Load({Artifact("GOOD", 0), c.artifact});
        // The good artifact is loaded beside the faulty one to show that one bad record does not
        // cost the rest of the list.
        EXPECT_EQ(Ids(ArtifactDatabaseModel::GetAllArtifactInfo()), std::vector<std::string>{"GOOD"});
        const auto errors = log.Texts(Engine::LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"" + std::string(c.id) + "\" left out"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
}

}  // namespace
