/*
 * Checks the artifact inventory, first through two static functions for card order and card scale,
 * then on the whole page in a headless game. The page tests give the user one artifact besides the
 * default, enter from stage select, and take the scroller and the list presenter from the
 * carousel. They move the scroller, click the page's buttons and compare the user state, the
 * recorded sounds and the card labels. Card indices follow the displayed order, with owned
 * artifacts in front, so most cards are looked up by id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/ArtifactScrollListPresenter.h"
#include "artifacts/ArtifactScroller.h"
#include "artifacts/ArtifactStaticCellView.h"
#include "core/AppState.h"
#include "core/UserState.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "stage/SoundRecorder.h"

namespace {

using App::ArtifactInfo;
using App::ArtifactScrollListPresenter;
using App::ArtifactStaticCellView;

TEST(ArtifactScrollListPresenterTest, OwnedArtifactsComeFirstEachGroupInCatalogueOrder) {
    std::vector<ArtifactInfo> catalogue(4);
    const char* ids[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) catalogue[i].id = ids[i];
    std::vector<std::string> order;
    // The owned ids are given as C, A on purpose: the result still has A before C, because the
    // catalogue decides the order inside each group.
    for (const auto& a : ArtifactScrollListPresenter::DisplayOrder(catalogue, {"C", "A"})) order.push_back(a.id);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B", "D"}));
}

// 1 - d / 20 would vanish at 20 units and turn the card inside out beyond.
TEST(ArtifactStaticCellViewTest, CardsShrinkAwayFromTheMiddleButNeverVanish) {
    // The scale is 1 - d / 20 held between 0.2 and 1: a distance of 3.2 gives 0.84, 16 just
    // reaches the floor of 0.2, and -1 would give 1.05 but stays at 1.
    const struct {
        float distance;
        float scale;
    } cases[] = {{0, 1}, {10, 0.5f}, {3.2f, 0.84f}, {16, 0.2f}, {20, 0.2f}, {35, 0.2f}, {-1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(ArtifactStaticCellView::ScaleAt(c.distance), c.scale, 1e-5);
    }
}

class InventoryPageTest : public ::testing::Test {
protected:
    std::shared_ptr<StageTest::SoundRecorder> sound;
    std::unique_ptr<App::HeadlessGame> game;
    // The three plain pointers are borrowed from the game and are valid only as long as it lives.
    App::UserState* user = nullptr;
    App::ArtifactScroller* scroller = nullptr;
    ArtifactScrollListPresenter* list = nullptr;

    void SetUp() override {
        App::HeadlessGame::Setup setup;
        setup.configureServices = [this](Engine::Scene& scene) {
            // The recorder is made when the game sets up its services, so the test and the game
            // share one instance.
            sound = std::make_shared<StageTest::SoundRecorder>();
            scene.services().Set<Platform::AudioDevice>(sound);
        };
        game = std::make_unique<App::HeadlessGame>(std::move(setup));
        ASSERT_TRUE(game->LoadConfiguration());
        user = game->core().userState;
        // Ownership is granted before the page opens, which puts the crown second in the list,
        // right after the default artifact.
        user->UpdateOwnedArtifactList("ARTIFACT_TEXT_DRAGON_CROWN");
        game->core().appState->SetCurrentPage(App::PageType::STAGE_SELECT);
        game->Step(2);
        ASSERT_TRUE(game->Click("StageSelectPage/InventoryButton"));
        game->Step(4);
        auto* carousel = game->Find("InventoryPage/Content/Carousel");
        // A fatal failure here ends SetUp, and the test body is then not run with null pointers.
        ASSERT_NE(carousel, nullptr);
        scroller = carousel->GetComponent<App::ArtifactScroller>();
        list = carousel->GetComponent<ArtifactScrollListPresenter>();
    }
    // Gives -1 for an unknown id. The callers don't check for it, so the ids they use must exist
    // in the loaded configuration.
    int IndexOf(const std::string& id) const {
        for (size_t i = 0; i < list->data.size(); ++i)
            if (list->data[i].id == id) return static_cast<int>(i);
        return -1;
    }
    void Centre(int index) {
        scroller->JumpToDataIndex(index);
        game->Step(2);
    }
    std::string EquippedText(int index) const { return scroller->Cells().at(index)->textMeshEuipped->text(); }
};

TEST_F(InventoryPageTest, OpensOnTheEquippedArtifactWithTheCount) {
    EXPECT_EQ(game->core().appState->CurrentPage(), App::PageType::INVENTORY);
    ASSERT_EQ(list->data.size(), App::ArtifactDatabaseModel::GetAllArtifactInfo().size());
    EXPECT_EQ(list->data[0].id, "ARTIFACT_TEXT_DEFAULT");
    EXPECT_EQ(list->data[1].id, "ARTIFACT_TEXT_DRAGON_CROWN");
    // Scroll position plus padding is the point at which the tests ask for the card in the middle.
    EXPECT_EQ(scroller->GetCellViewIndexAtPosition(scroller->ScrollPosition() + scroller->padding), 0);
    EXPECT_EQ(game->Text("InventoryPage/Content/Status"),
              "Collected 2 / " + std::to_string(list->data.size()));
    EXPECT_EQ(game->Text("InventoryPage/Content/Title"), "Traveler's Dice Pouch");
    EXPECT_NEAR(scroller->Cells()[0]->anchor->rect.localScale.x, 1, 1e-4) << "the middle card at full size";
    EXPECT_LT(scroller->Cells()[1]->anchor->rect.localScale.x, 1);
}

TEST_F(InventoryPageTest, EquipsTheOwnedCardInTheMiddleAtOnce) {
    const int crown = IndexOf("ARTIFACT_TEXT_DRAGON_CROWN");
    Centre(crown);
    // Sounds made on the way to the card are dropped, so that the count covers the equip click
    // alone.
    sound->Clear();
    ASSERT_TRUE(game->Click("InventoryPage/Content/EquipButton"));
    game->Step(2);
    EXPECT_EQ(user->EquipedArtifact(), "ARTIFACT_TEXT_DRAGON_CROWN");
    EXPECT_EQ(sound->Count("sfx_artifact_equip"), 1);
    EXPECT_EQ(EquippedText(crown), "Equipped");
    EXPECT_EQ(EquippedText(0), "Not Equipped");
    EXPECT_EQ(game->Text("InventoryPage/Content/Title"), "Dragon Crown");
}

TEST_F(InventoryPageTest, AnUnownedCardIsNotEquippedAndMakesNoSound) {
    const int phoenix = IndexOf("ARTIFACT_TEXT_PHOENIX_FEATHER");
    Centre(phoenix);
    sound->Clear();
    // The click's own result is left open; what counts is that neither the equipped artifact nor
    // the sound count changes.
    game->Click("InventoryPage/Content/EquipButton");
    game->Step(2);
    EXPECT_EQ(user->EquipedArtifact(), "ARTIFACT_TEXT_DEFAULT");
    EXPECT_EQ(sound->Count("sfx_artifact_equip"), 0);
    // Its card wears the overlay colour all over; owned cards keep their own colours.
    const auto* unowned = scroller->Cells().at(phoenix)->anchor->GetComponent<Engine::Image>();
    const auto* owned = scroller->Cells().at(0)->anchor->GetComponent<Engine::Image>();
    EXPECT_EQ(unowned->color, Engine::Color::FromHex("#D9D5DDC8"));
    EXPECT_NE(owned->color, Engine::Color::FromHex("#D9D5DDC8"));
}

// A list pulled past either end still names a card there, never one outside the data.
TEST_F(InventoryPageTest, TheCardIndexStaysInsideTheListAtBothEnds) {
    const int last = static_cast<int>(list->data.size()) - 1;
    const struct {
        float position;
        int index;
    } cases[] = {{-100000, 0}, {-1, 0}, {0, 0}, {1e7f, last}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(scroller->GetCellViewIndexAtPosition(c.position), c.index);
    }
    // The same limit is tried through the scroller itself, not just through the lookup.
    scroller->SetScrollPosition(1e7f);
    EXPECT_EQ(scroller->GetCellViewIndexAtPosition(scroller->ScrollPosition() + scroller->padding), last);
}

TEST_F(InventoryPageTest, DraggingMovesOnByACardAndComesToRest) {
    // The pull of 120 units to the left ends on card 1. After 1.5 seconds the position must lie
    // within half a unit of one cell size, so the list has settled on the card and not merely
    // stopped near it.
    ASSERT_TRUE(game->Drag("InventoryPage/Content/Carousel", {500, 600}, {380, 600}));
    game->RunFor(1.5);
    EXPECT_EQ(scroller->GetCellViewIndexAtPosition(scroller->ScrollPosition() + scroller->padding), 1);
    EXPECT_NEAR(scroller->ScrollPosition(), list->cellViewSize, 0.5f);
}

TEST_F(InventoryPageTest, TheBackButtonReturnsToStageSelect) {
    ASSERT_TRUE(game->Click("InventoryPage/Content/BackButton"));
    // No frame is stepped in between: the click changes the page at once.
    EXPECT_EQ(game->core().appState->CurrentPage(), App::PageType::STAGE_SELECT);
}

}  // namespace
