/*
 * Runs the artifact feature in a headless game, first as data and then as a player meets it. One
 * test loads the bundled configuration and walks the catalogue, checking boards, draw chances,
 * pictures and texts. The other plays two sessions over one data folder: the first gives and
 * equips an artifact, the second starts from what was saved and goes on to the board page. After a
 * click that changes the page, the game is run for a while before the next page is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ArtifactSprites.h"
#include "app/HeadlessGame.h"
#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/ArtifactScroller.h"
#include "artifacts/ArtifactScrollListPresenter.h"
#include "artifacts/ArtifactStaticCellView.h"
#include "artifacts/GachaOdds.h"
#include "artifacts/model/ArtifactBoardModel.h"
#include "config/StringTableModel.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/GameSaveManager.h"
#include "persistence/StartUpGame.h"
#include "platform/TempDirectory.h"

namespace {

using App::ArtifactDatabaseModel;

// The artifacts the game ships with: all load, every grade can be drawn with both tickets, the boards
// use both axes, gaps, jokers and doubles, and every artifact has its picture, name and description in
// both languages.
TEST(ArtifactScenarioTest, TheBundledCatalogueIsWholeAndSound) {
    // Made before the game, so that errors logged while loading are caught.
    Engine::LogCapture log;
    App::HeadlessGame game({});
    ASSERT_TRUE(game.LoadConfiguration());
    // Just the lines with the catalogue's own tag count here; errors from other parts do not fail
    // this test.
    for (const auto& line : log.Texts(Engine::LogLevel::ERROR))
        EXPECT_EQ(line.find("[ArtifactDatabaseModel]"), std::string::npos) << line;

    const auto& catalogue = ArtifactDatabaseModel::GetAllArtifactInfo();
    EXPECT_GE(catalogue.size(), 12u);
    std::set<std::string> axes;
    // These gather over the whole catalogue, so one artifact with such a tile is enough for each.
    bool gap = false, joker = false, twin = false;
    const auto sprites = App::ArtifactSprites::Keys();
    for (const auto& a : catalogue) {
        SCOPED_TRACE(a.id);
        // The loop variable refers into the catalogue's storage, so the pointer difference is the
        // row number. If two rows shared an id, IndexOf could match just one of them and the other
        // would fail.
        EXPECT_EQ(ArtifactDatabaseModel::IndexOf(a.id), &a - catalogue.data()) << "ids are unique";
        axes.insert(a.axis);
        for (const auto& line : a.diceTiles)
            for (int32_t code : line) {
                // A tile code of 0 counts as a gap, one below 0 as a joker and one above 9 as a
                // double.
                gap = gap || code == 0;
                joker = joker || code < 0;
                twin = twin || code > 9;
            }
        EXPECT_FALSE(a.rewardTiles.empty());
        EXPECT_NE(std::find(sprites.begin(), sprites.end(), App::ArtifactStaticCellView::ArtSprite(a.id)), sprites.end());
    }
    // Equality demands both axes and also rules out a third or misspelt one.
    EXPECT_EQ(axes, (std::set<std::string>{"HORIZONTAL", "VERTICAL"}));
    EXPECT_TRUE(gap && joker && twin);
    for (int32_t grade = 0; grade <= 2; ++grade) EXPECT_FALSE(ArtifactDatabaseModel::GetArtifactInfoByGrade(grade).empty());
    for (int32_t kind : {0, 1}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(App::GachaOdds::CanDraw(kind));
        for (int32_t grade = 0; grade <= 2; ++grade) EXPECT_GT(App::GachaOdds::GradeChance(kind, grade), 0);
    }
    for (const char* language : {"EN", "KO"}) {
        SCOPED_TRACE(language);
        // Switches the table that GetString reads from, so it has to come before the lookups
        // below.
        App::StringTableModel::ChangeStringTable(language);
        for (const auto& a : catalogue) {
            // A text equal to its key is taken as missing.
            EXPECT_NE(App::StringTableModel::GetString(a.id), a.id);
            EXPECT_NE(App::StringTableModel::GetString(a.id + "_DESCRIPTION"), a.id + "_DESCRIPTION");
        }
    }
}

// The player equips an artifact in the inventory, leaves, and comes back: the same artifact is
// equipped and its board stands on the board page of the next stage.
TEST(ArtifactScenarioTest, AnEquippedArtifactIsSavedAndComesBackOnTheBoard) {
    // Declared outside both sessions, since the second one reads what the first one wrote.
    TempDirectory folder;
    StartUpTest::Options onDisk;
    onDisk.dataDir = folder.Path();
    const std::string crown = "ARTIFACT_TEXT_DRAGON_CROWN";
    {
        // The inner scope destroys this game before another one opens the same folder.
        StartUpTest::StartUpGame first(onDisk);
        auto& game = *first.game;
        ASSERT_TRUE(game.StartUp());
        auto& user = *game.core().userState;
        // The artifact is put straight into the user's list instead of being drawn, and the next
        // call passes the list on for saving.
        user.UpdateOwnedArtifactList(crown);
        App::GameSaveManager::UpdateInventoryOwnedArtifactList();
        ASSERT_TRUE(game.Click("SplashPage/SplashButton"));
        game.RunFor(1.5);
        ASSERT_TRUE(game.Click("StageSelectPage/InventoryButton"));
        game.RunFor(1);
        auto* carousel = game.Find("InventoryPage/Content/Carousel");
        const auto& shown = carousel->GetComponent<App::ArtifactScrollListPresenter>()->data;
        ASSERT_GE(shown.size(), 2u);
        // The swipe below moves on by one card, so the crown must stand right after the first
        // card.
        ASSERT_EQ(shown[1].id, crown) << "owned artifacts first";
        // One swipe to the left brings the second card to the middle.
        ASSERT_TRUE(game.Drag("InventoryPage/Content/Carousel", {520, 600}, {380, 600}));
        game.RunFor(1);
        // Equips the card in the middle, so the swipe needs time to come to rest first.
        ASSERT_TRUE(game.Click("InventoryPage/Content/EquipButton"));
        EXPECT_EQ(user.EquipedArtifact(), crown);
        // Nothing here asks for the equipped artifact to be saved, so the second session finds it
        // only if the game stored it by itself.
        game.RunFor(0.5);
    }

    StartUpTest::StartUpGame second(onDisk);
    auto& game = *second.game;
    ASSERT_TRUE(game.StartUp());
    const auto& user = *game.core().userState;
    // Checked before any click, so the value can come only from what start-up loaded.
    EXPECT_EQ(user.EquipedArtifact(), crown);
    EXPECT_NE(std::find(user.OwnedArtifactList().begin(), user.OwnedArtifactList().end(), crown),
              user.OwnedArtifactList().end());
    ASSERT_TRUE(game.Click("SplashPage/SplashButton"));
    game.RunFor(1.5);
    ASSERT_TRUE(game.Click("StageSelectPage/Worlds/EnterButton"));
    game.RunFor(1.5);
    ASSERT_EQ(game.core().appState->CurrentPage(), App::PageType::INGMAE_BOARD);
    const auto& board = *game.core().inGameState->ArtifactBoard;
    EXPECT_EQ(board.currentArtifactId, crown);
    // Stops the test when there is no artifact, because the next line reads through this value.
    ASSERT_TRUE(board.currentArtifactInfo);
    // The board must have as many tile lines as the artifact's pattern.
    EXPECT_EQ(board.tileMatrix.size(), board.currentArtifactInfo->diceTiles.size());
    EXPECT_EQ(game.Text("BoardPage/ArtifactBoardAnchor/ArtifactBoard/Title"), "Dragon Crown");
    EXPECT_NE(game.Find("BoardPage/ArtifactBoardAnchor/ArtifactBoard/Frame/Content/Layout/Tile1_2"), nullptr);
    EXPECT_EQ(game.Text("BoardPage/ArtifactBoardAnchor/ArtifactBoard/Frame/Content/Layout/Tile1_2"), "6");
}

}  // namespace
