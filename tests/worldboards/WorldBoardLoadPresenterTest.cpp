/*
 * Drives the board page through openings and closings and checks which world skill board ends up
 * under the anchor, and what its title and toast say. The hero's world picks a pool from the
 * database, and that world's entry in worldSkillList picks a board within the pool. The fixture
 * shares its pool table and app state with the loader, so a test changes them in place and then
 * closes and reopens the page to see the effect. A last test covers the artifact title, which
 * needs no board.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "worldboards/model/WorldBoardDatabase.h"
#include "worldboards/WorldBoardLoadPresenter.h"
#include "worldboards/WorldBoardScene.h"
#include "worldboards/WorldBoardTitlePresenter.h"
#include "worldboards/model/WorldBoardModel.h"
#include "worldboards/model/WorldBoardPenguinFriendsModel.h"
#include "worldboards/model/WorldBoardPyramidModel.h"

namespace {

using App::WorldBoardLoadPresenter;
using WorldBoardTest::WorldBoardScene;

// Each blank becomes its own underscore and runs are not collapsed, so two blanks give two
// underscores.
TEST(WorldBoardLoadPresenterTest, UpperNamesJoinWordsWithUnderscores) {
    const struct {
        const char* name;
        const char* upper;
    } cases[] = {
        {"Penguin Friends", "PENGUIN_FRIENDS"},
        {"Scales of Justice", "SCALES_OF_JUSTICE"},
        {"pyramid", "PYRAMID"},
        {"Two  Blanks", "TWO__BLANKS"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorldBoardLoadPresenter::GetUpperName(c.name), c.upper);
    }
}

class WorldBoardLoadTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below point into objects that this scene creates.
    WorldBoardScene stage;
    Engine::GameObject& title = stage.page.CreateChild("Title");
    WorldBoardLoadPresenter& loader = stage.anchor.AddComponent<WorldBoardLoadPresenter>();
    // Held here as well as in the scene's resources, so a test can rewrite the pools after they
    // are registered.
    std::shared_ptr<App::WorldBoardDatabase> pools = App::WorldBoardDatabase::FromJson(nlohmann::json::parse(
        R"({"worldBoardListTable": [{"worldBoardList": ["worldboards/PYRAMID", "worldboards/IGLOO"]},
                                   {"worldBoardList": ["worldboards/MYSTERY_POND"]}]})"));

    // The page is still inactive here, so the loader has its fields, pools and texts before its
    // first opening.
    void SetUp() override {
        stage.scene.resources().Add(pools);
        App::StringTableModel::UpdateStringTable(
            R"({"WORLD_BOARD_TEXT_PYRAMID_TITLE": "Pyramid", "WORLD_BOARD_TEXT_PYRAMID_DESCRIPTION": "Tier by tier.",
                "WORLD_BOARD_TEXT_IGLOO_TITLE": "Igloo"})");
        loader.anchor = &stage.anchor;
        loader.trigger = &title.AddComponent<Engine::Button>();
        loader.textTitle = &title.AddComponent<Engine::Label>();
        // The placeholder takes the board's upper name: Pyramid looks up
        // WORLD_BOARD_TEXT_PYRAMID_TITLE.
        loader.titleTextKey = "WORLD_BOARD_TEXT_{0}_TITLE";
        loader.toastTextKey = "WORLD_BOARD_TEXT_{0}_DESCRIPTION";
        stage.appState->worldSkillList = {0, 0};
        stage.hero->SetWorld(0);
    }
    // Steps the loop once after waking the page, so the checks see the state after a full frame.
    // Call Close first if the page is already open, or nothing reopens.
    void Open() {
        stage.page.SetActive(true);
        stage.loop.Step();
    }
    void Close() {
        stage.page.SetActive(false);
        stage.loop.Step();
    }
    // A replaced board can still be listed among the children while its destruction is pending, so
    // such children are skipped.
    std::vector<std::string> Boards() const {
        std::vector<std::string> names;
        for (const auto& child : stage.anchor.children())
            if (!child->IsDestroyRequested()) names.push_back(child->name());
        return names;
    }
};

TEST_F(WorldBoardLoadTest, EveryOpeningPlacesAFreshBoardOfTheWorldsPositionWithItsTitleAndToast) {
    Open();
    ASSERT_EQ(Boards(), std::vector<std::string>{"Pyramid"});
    ASSERT_TRUE(loader.board);
    EXPECT_TRUE(loader.board->activeInHierarchy());
    EXPECT_EQ(loader.textTitle->text(), "Pyramid");
    loader.trigger->Click();
    EXPECT_EQ(stage.toasts, std::vector<std::string>{"Tier by tier."}) << "the text itself is the toast's payload";

    App::StringTableModel::UpdateStringTable(
        R"({"WORLD_BOARD_TEXT_PYRAMID_TITLE": "피라미드", "WORLD_BOARD_TEXT_IGLOO_TITLE": "Igloo"})");
    EXPECT_EQ(loader.textTitle->text(), "피라미드") << "a new table retitles the board placed";

    auto* first = loader.board->GetComponent<App::WorldBoardModel>();
    first->ConsumeBoard(0);
    Close();
    Open();
    ASSERT_EQ(Boards(), std::vector<std::string>{"Pyramid"}) << "the previous copy is gone";
    EXPECT_FALSE(loader.board->GetComponent<App::WorldBoardModel>()->tileMatrix[0].isConsumed);

    stage.appState->worldSkillList[0] = 1;
    Close();
    Open();
    EXPECT_EQ(Boards(), std::vector<std::string>{"Igloo"});
    EXPECT_EQ(loader.textTitle->text(), "Igloo");
    loader.trigger->Click();
    // Neither string table has a description for the igloo.
    EXPECT_EQ(stage.toasts.back(), "WORLD_BOARD_TEXT_IGLOO_DESCRIPTION") << "a missing text shows its key";

    stage.hero->SetWorld(7);
    // Eight entries give world 7 a position of its own, 0. Only the pool index runs past the
    // table, which has two pools, so the second one is used.
    stage.appState->worldSkillList = {0, 0, 0, 0, 0, 0, 0, 0};
    Close();
    Open();
    EXPECT_EQ(Boards(), std::vector<std::string>{"Mystery Pond"}) << "a world past the table takes the last pool";
}

TEST_F(WorldBoardLoadTest, AReopenedPageKeepsTheSameTemplatesBoardAndStartsItAsANewOne) {
    // Each board with state of its own besides tiles and rewards: the pyramid's tier, the penguins in play.
    pools->worldBoardListTable = {App::WorldBoardList{{"worldboards/PYRAMID", "worldboards/PENGUIN_FRIENDS"}}};
    Open();
    auto* pyramid = loader.board ? loader.board->GetComponent<App::WorldBoardPyramidModel>() : nullptr;
    ASSERT_TRUE(pyramid);
    const Engine::GameObject* kept = loader.board;
    // A copy, taken before any tile is consumed, to compare with after reopening.
    const std::vector<App::DiceTileInfo> newTiles = pyramid->tileMatrix;
    for (int32_t i = 0; i < pyramid->limitIndex(); ++i) pyramid->ConsumeBoard(i);
    // Without a raised tier the later check for level 0 would prove nothing.
    ASSERT_GT(pyramid->level, 0);
    // Changes a face directly, so that the comparison after reopening covers values as well as
    // consumption.
    pyramid->tileMatrix.back().value = 6;
    Close();
    for (const auto& component : loader.board->components())
        EXPECT_FALSE(component->isActiveAndEnabled()) << "the board sleeps with the page";

    Open();
    // Fatal on failure because pyramid is read again below, which is only valid while the same
    // board is kept.
    ASSERT_EQ(loader.board, kept) << "the same template keeps its views";
    EXPECT_EQ(Boards(), std::vector<std::string>{"Pyramid"});
    EXPECT_EQ(pyramid->level, 0);
    ASSERT_EQ(pyramid->tileMatrix.size(), newTiles.size());
    for (size_t i = 0; i < newTiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(pyramid->tileMatrix[i].isConsumed);
        EXPECT_EQ(pyramid->tileMatrix[i].value, newTiles[i].value) << "faces as the template built them";
    }

    stage.appState->worldSkillList[0] = 1;
    Close();
    Open();
    // From here on pyramid and kept belong to the replaced board and must not be used.
    ASSERT_EQ(Boards(), std::vector<std::string>{"Penguin Friends"}) << "another template replaces the board";
    auto* penguins = loader.board->GetComponent<App::WorldBoardPenguinFriendsModel>();
    ASSERT_TRUE(penguins);
    const std::vector<bool> firstInPlay = penguins->activateRewardList;
    // Guards the write to index 1 below.
    ASSERT_GT(firstInPlay.size(), 2u);
    // A full row paid: the second penguin has come into play.
    penguins->activateRewardList[1] = true;
    Close();
    Open();
    EXPECT_EQ(penguins->activateRewardList, firstInPlay) << "a new stage starts with the first penguin again";
}

// Every case first opens a valid board, so the null board afterwards shows that the old one was
// removed and not merely that none was placed. Position 5, for example, misses a pool of two
// boards.
TEST_F(WorldBoardLoadTest, WithoutABoardForTheWorldThePlaceStaysEmptyAndThePageWorks) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* warning;
    } cases[] = {
        {"a position past the pool", [&] { stage.appState->worldSkillList[0] = 5; }, "no world skill board 5"},
        {"an empty table", [&] { pools->worldBoardListTable.clear(); }, "no world skill board pools"},
        {"an unknown template",
         [&] { pools->worldBoardListTable = {App::WorldBoardList{{"worldboards/NOWHERE"}}}; }, ""},
        {"a world without a position", [&] { stage.appState->worldSkillList.clear(); }, "has no world skill board"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(loader.board);
        Close();
        // Starts after the valid opening, so the captured warnings come from the arranged state.
        Engine::LogCapture capture;
        c.arrange();
        Open();
        EXPECT_EQ(loader.board, nullptr);
        EXPECT_TRUE(Boards().empty());
        EXPECT_EQ(loader.textTitle->text(), "");
        loader.trigger->Click();
        EXPECT_TRUE(stage.toasts.empty()) << "no board, nothing to explain";
        // Tests the first character: a case with an empty warning skips the log check.
        if (*c.warning) {
            EXPECT_TRUE(capture.Contains(Engine::LogLevel::WARNING, c.warning));
        }
        Close();
        stage.toasts.clear();
        // Undoes whatever the case arranged while the page is closed. Otherwise the next case
        // would fail its opening check for a valid board.
        stage.appState->worldSkillList = {0, 0};
        pools->worldBoardListTable = {App::WorldBoardList{{"worldboards/PYRAMID", "worldboards/IGLOO"}},
                                      App::WorldBoardList{{"worldboards/MYSTERY_POND"}}};
    }
}

TEST(WorldBoardTitlePresenterTest, ShowsTheEquippedArtifactsNameAndToastsItsKey) {
    WorldBoardScene stage;
    App::StringTableModel::UpdateStringTable(R"({"ARTIFACT_TEXT_LUCKY_CLOVER": "Lucky Clover"})");
    // The artifact and the presenter's fields are set while the page is inactive, since the title
    // is expected as soon as it wakes, without a loop step.
    stage.userState->SetEquipedArtifact("ARTIFACT_TEXT_LUCKY_CLOVER");
    auto& object = stage.page.CreateChild("ArtifactTitle");
    auto& button = object.AddComponent<Engine::Button>();
    auto& presenter = object.AddComponent<App::WorldBoardTitlePresenter>();
    presenter.text = &object.AddComponent<Engine::Label>();
    presenter.toastTextKey = "INGAME_TEXT_ARTIFACT_BOARD_TIP";
    stage.page.SetActive(true);
    EXPECT_EQ(presenter.text->text(), "Lucky Clover");
    button.Click();
    // The string table has no entry for this key, so the key itself is the expected payload.
    EXPECT_EQ(stage.toasts, std::vector<std::string>{"INGAME_TEXT_ARTIFACT_BOARD_TIP"});
}

}  // namespace
