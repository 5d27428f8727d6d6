/*
 * Runs gacha draws through the whole headless game: tickets are spent, results join the collection
 * or pay items, and the popup opens, continues or closes. Most tests replace the bundled catalogue
 * and odds, set the tickets and then open the inventory page, which starts the draw; that order
 * matters, because the draw uses whatever is loaded at that moment. Putting all the weight on one
 * grade makes a result certain without touching the random source. The later tests check the draw
 * itself, with a scripted source and then over many draws, and the odds text shown to the player.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "artifacts/ArtifactDatabaseModel.h"
#include "artifacts/GachaOdds.h"
#include "artifacts/GachaResultPopupPresenter.h"
#include "config/ShopSettingModel.h"
#include "core/AppState.h"
#include "core/model/RandomGenerateService.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/RatingDialog.h"
#include "stage/FakeRandom.h"
#include "stage/SoundRecorder.h"

namespace {

using App::ArtifactDatabaseModel;
using App::GachaResultPopupPresenter;
using App::MiniPopupType;

// Counts the requests and shows nothing. The callback is dropped, so the game never receives an
// answer to a request.
class CountingRatingDialog : public Platform::RatingDialog {
public:
    int shown = 0;
    void Show(const Platform::RatingDialogContent&, std::function<void(Platform::RatingAction)>) override { ++shown; }
};

// The real game on its bundled configuration, with the gacha popup of the scene and the inventory page
// open (a page where draws start by themselves).
class GachaTest : public ::testing::Test {
protected:
    // The test keeps a share in both doubles so that it can read their counts while the game uses
    // them.
    std::shared_ptr<CountingRatingDialog> rating = std::make_shared<CountingRatingDialog>();
    std::shared_ptr<StageTest::SoundRecorder> sound = std::make_shared<StageTest::SoundRecorder>();
    std::unique_ptr<App::HeadlessGame> game;
    // These three point into the running game and are valid only as long as it exists.
    App::UserState* user = nullptr;
    App::AppState* app = nullptr;
    GachaResultPopupPresenter* popup = nullptr;

    void SetUp() override {
        App::HeadlessGame::Setup setup;
        setup.options.seed = 7;
        setup.configureServices = [this](Engine::Scene& scene) {
            scene.services().Set<Platform::RatingDialog>(rating);
            scene.services().Set<Platform::AudioDevice>(sound);
        };
        game = std::make_unique<App::HeadlessGame>(std::move(setup));
        // A failure here ends SetUp and gtest then skips the test body. The bundled configuration
        // is loaded at this point, so tests must replace its tables afterwards.
        ASSERT_TRUE(game->LoadConfiguration());
        user = game->core().userState;
        app = game->core().appState;
        popup = game->Find("GachaResultPopup/Card/Content")->GetComponent<GachaResultPopupPresenter>();
        ASSERT_NE(popup, nullptr);
    }

    // In the odds, list 0 is for silver tickets and list 1 for gold; within a list, the position
    // of a weight is the grade.
    void Catalogue(const std::string& artifacts, const std::string& probs) {
        ArtifactDatabaseModel::UpdateArtifactTable(artifacts);
        ArtifactDatabaseModel::UpdateProbTable(probs);
    }
    // Sets the counts outright instead of adding to them.
    void Tickets(int32_t gold, int32_t silver) {
        user->SetItemGachaGold(gold);
        user->SetItemGachaSilver(silver);
    }
    // The draw starts by itself during these frames, so the catalogue, odds and tickets must be in
    // place before the call.
    void OpenInventory() {
        app->SetCurrentPage(App::PageType::INVENTORY);
        game->Step(3);
    }
    bool IsOpen() const { return app->CurrentPopup() == MiniPopupType::GACHA_RESULT; }
    // The click is expected to be accepted, so this is only for buttons that can be pressed at
    // that moment.
    void ClickAndStep(const std::string& button) {
        EXPECT_TRUE(game->Click("GachaResultPopup/Card/Content/" + button)) << button;
        game->Step(3);
    }
};

constexpr const char* kThree = R"([
  {"id":"COMMON","grade":0,"axis":"VERTICAL","diceTiles":[[1]]},
  {"id":"RARE","grade":1,"axis":"VERTICAL","diceTiles":[[2]]},
  {"id":"EPIC","grade":2,"axis":"VERTICAL","diceTiles":[[3]]}])";

TEST_F(GachaTest, GoldIsDrawnBeforeSilverAndThePopupReopensUntilNoTicketIsLeft) {
    // Silver can only give grade 0 and gold only grade 2, so the result names which ticket was
    // spent.
    Catalogue(kThree, "[[1,0,0],[0,0,1]]");
    Tickets(1, 2);
    OpenInventory();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(popup->kind, GachaResultPopupPresenter::GOLD);
    EXPECT_EQ(popup->currentResult, "EPIC");
    EXPECT_TRUE(popup->isLast) << "the last gold ticket, though silver ones remain";
    EXPECT_EQ(user->ItemGachaGold(), 0);
    EXPECT_EQ(user->ItemGachaSilver(), 2);

    ClickAndStep("Back");
    ASSERT_TRUE(IsOpen()) << "closing with tickets left opens the next draw";
    EXPECT_EQ(popup->currentResult, "COMMON");
    // One silver ticket remains after this draw. The next draw takes it, and isLast turns true.
    EXPECT_FALSE(popup->isLast);
    EXPECT_TRUE(popup->nextButton->interactable);
    ClickAndStep("Next");
    EXPECT_TRUE(popup->isLast);
    EXPECT_EQ(user->ItemGachaSilver(), 0);
    EXPECT_FALSE(popup->nextButton->interactable) << "no ticket left to draw";
    user->SetItemGachaSilver(1);
    game->Step(2);
    EXPECT_TRUE(popup->nextButton->interactable) << "a ticket bought meanwhile can be drawn at once";
    // The ticket is taken away again, because closing with one left would open another draw.
    user->SetItemGachaSilver(0);
    ClickAndStep("Back");
    EXPECT_FALSE(IsOpen());
}

TEST_F(GachaTest, NewArtifactsJoinTheCollectionAndDuplicatesPayItems) {
    // Both kinds can only give RARE, so the second draw is certain to be a duplicate.
    Catalogue(kThree, "[[0,1,0],[0,1,0]]");
    Tickets(0, 2);
    // Read before the page opens, since opening it already makes the first draw.
    const auto ownedBefore = user->OwnedArtifactList().size();
    OpenInventory();
    EXPECT_TRUE(popup->isNew);
    EXPECT_EQ(user->OwnedArtifactList().size(), ownedBefore + 1);
    EXPECT_EQ(user->OwnedArtifactList().back(), "RARE");
    EXPECT_TRUE(popup->newGroup->activeSelf());

    // Read between the two draws, so the differences below come from the duplicate alone.
    const int32_t a = user->ItemA(), b = user->ItemB(), c = user->ItemC();
    ClickAndStep("Next");
    EXPECT_FALSE(popup->isNew);
    EXPECT_EQ(user->OwnedArtifactList().size(), ownedBefore + 1) << "a duplicate is not owned twice";
    // The expected amounts come from the shop settings for grade 1, so the test holds when those
    // settings are retuned.
    EXPECT_EQ(user->ItemA(), a + App::ShopSettingModel::GetGachaRewardAmount(1, "ITEM_A"));
    EXPECT_EQ(user->ItemB(), b + App::ShopSettingModel::GetGachaRewardAmount(1, "ITEM_B"));
    EXPECT_EQ(user->ItemC(), c + App::ShopSettingModel::GetGachaRewardAmount(1, "ITEM_C"));
    EXPECT_TRUE(popup->duplicateGroup->activeSelf());
    EXPECT_EQ(game->Text("GachaResultPopup/Card/Content/Duplicate/Reward0"),
              popup->GetRewardText(App::ShopItemType::ITEM_A, 1));
    EXPECT_EQ(popup->GetRewardText(App::ShopItemType::ITEM_A, 1).front(), ' ');
}

TEST_F(GachaTest, EquippingFromThePopupKeepsItOpenUntilTheLastTicket) {
    Catalogue(kThree, "[[1,0,0],[1,0,0]]");
    // Two tickets: the first draw leaves one, so equipping keeps the popup open; the second leaves
    // none. The second draw repeats COMMON, which shows that a duplicate can be equipped too.
    Tickets(0, 2);
    OpenInventory();
    ClickAndStep("Equip");
    EXPECT_EQ(user->EquipedArtifact(), "COMMON");
    EXPECT_TRUE(IsOpen()) << "a ticket is left";
    ClickAndStep("Next");
    ClickAndStep("Equip");
    EXPECT_FALSE(IsOpen()) << "equipping the last draw closes the popup";
}

TEST_F(GachaTest, EachResultPlaysTheSoundOfItsGrade) {
    Catalogue(kThree, "[[1,0,0],[0,0,1]]");
    Tickets(1, 1);
    OpenInventory();
    // The number at the end of the sound's name is the grade: EPIC is grade 2 and COMMON grade 0.
    EXPECT_EQ(sound->Count("sfx_gacha_result_2"), 1) << "the gold draw, as the popup opens";
    ClickAndStep("Next");
    EXPECT_EQ(sound->Count("sfx_gacha_result_0"), 1) << "the silver draw, on next";
    // The recorder is not cleared in between, so a count still at 1 shows that the second draw did
    // not replay the first sound.
    EXPECT_EQ(sound->Count("sfx_gacha_result_2"), 1);
}

TEST_F(GachaTest, ClosingAfterARareDrawAsksForARating) {
    struct Case {
        const char* probs;
        int requests;
    };
    // Only silver tickets are used, so one list of odds is enough. A COMMON draw asks for nothing,
    // and a RARE one asks once.
    const Case cases[] = {{"[[1,0,0]]", 0}, {"[[0,1,0]]", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probs);
        rating->shown = 0;
        // The stored request time is reset along with the counter, so that one case does not
        // influence the next.
        game->scene().preferences().SetString("RATING_LAST_REQUEST_TIME", "");
        Catalogue(kThree, c.probs);
        Tickets(0, 1);
        OpenInventory();
        ASSERT_TRUE(IsOpen());
        ClickAndStep("Back");
        EXPECT_EQ(rating->shown, c.requests);
    }
}

// Every way a draw can fail keeps the ticket, and the popup does not open for a ticket that cannot draw.
TEST_F(GachaTest, ATicketIsNeverLost) {
    struct Case {
        const char* what;
        const char* artifacts;
        const char* probs;
        int32_t gold, silver;
        // The ticket counts expected once the page has opened. They equal the starting counts
        // unless a draw was possible.
        int32_t goldAfter, silverAfter;
        bool opens;
    };
    // In the third case the weights sit on grades 1 and 2 while the catalogue only has grade 0, so
    // neither kind can draw and the counts stay at 2 and 3. In the last case the gold odds are all
    // zero, so the silver ticket is spent and the gold one is kept.
    const Case cases[] = {
        {"no odds at all", kThree, "[]", 1, 1, 1, 1, false},
        {"every weight 0", kThree, "[[0,0,0],[0,0,0]]", 1, 1, 1, 1, false},
        {"weight only on a grade with no artifact", R"([{"id":"COMMON","grade":0,"axis":"VERTICAL","diceTiles":[[1]]}])",
         "[[0,5],[0,0,9]]", 2, 3, 2, 3, false},
        {"an empty catalogue", "[]", "[[1,1,1],[1,1,1]]", 1, 0, 1, 0, false},
        {"gold cannot draw, silver can", kThree, "[[1,0,0],[0,0,0]]", 1, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the inventory and closes the popup before the tables change, so each case enters
        // the page anew and no draw starts during these frames.
        app->SetCurrentPage(App::PageType::STAGE_SELECT);
        app->SetCurrentPopup(MiniPopupType::NONE);
        game->Step(3);
        Catalogue(c.artifacts, c.probs);
        Tickets(c.gold, c.silver);
        OpenInventory();
        EXPECT_EQ(IsOpen(), c.opens);
        EXPECT_EQ(user->ItemGachaGold(), c.goldAfter);
        EXPECT_EQ(user->ItemGachaSilver(), c.silverAfter);
        if (c.opens) {
            EXPECT_FALSE(popup->nextButton->interactable) << "the gold ticket cannot draw";
        }
        // Drawing by hand with no possible draw closes without spending anything.
        popup->TriggerResult();
        // Only the gold ticket is left in the case that opened, and it still cannot draw, so the
        // count must not move there either.
        EXPECT_EQ(user->ItemGachaGold(), c.goldAfter);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(GachaTest, AWeightOnAGradeWithoutArtifactsIsNeverDrawn) {
    Catalogue(R"([{"id":"COMMON","grade":0,"axis":"VERTICAL","diceTiles":[[1]]},
                  {"id":"EPIC","grade":2,"axis":"VERTICAL","diceTiles":[[3]]}])",
              "[[3,1,0],[0,0,5]]");
    auto random = std::make_shared<StageTest::FakeRandom>();
    // The popup draws from the scripted source from here on, while the test keeps its own handle
    // to queue values and read the calls.
    popup->randomGenerateService = random;
    // Silver: grade 1 has no artifact, so only grade 0 is left; gold always gives grade 2.
    for (int32_t roll : {0, 1, 2}) {
        // Two values are queued for each draw; the first is the roll over the weights.
        random->Push({roll, 0});
        EXPECT_EQ(popup->GetGachaSilverResult(), "COMMON");
    }
    // Only the weight 3 of grade 0 counts, so rolls go from 0 to 2. Counting the 1 on the empty
    // grade would have made the highest roll 3.
    EXPECT_EQ(random->randomCalls.front().max, 2) << "the roll runs over the weights that can be drawn";
    // The gold weights add up to 5, so 4 is the highest roll.
    random->Push({4, 0});
    EXPECT_EQ(popup->GetGachaGoldResult(), "EPIC");
}

// The draw over a seeded source gives each grade its share of the weights, and within a grade each
// artifact an equal share: what the odds list tells the player.
TEST_F(GachaTest, DrawsFollowTheOddsTheyShow) {
    App::Service::RandomGenerateService random;
    // For a share of one half, the standard deviation over 40000 draws is 0.0025, so the tolerance
    // of 0.01 for grades leaves about four deviations. Fewer draws would need wider tolerances.
    constexpr int kDraws = 40000;
    // No catalogue is set here, so the bundled artifacts and odds are the ones tested.
    for (int32_t kind : {0, 1}) {
        SCOPED_TRACE(kind);
        std::map<std::string, int> byArtifact;
        std::map<int32_t, int> byGrade;
        for (int i = 0; i < kDraws; ++i) {
            const auto id = App::GachaOdds::Draw(random, kind);
            ASSERT_TRUE(id);
            ++byArtifact[*id];
            ++byGrade[ArtifactDatabaseModel::GetArtifactInfo(*id)->grade];
        }
        const auto weights = ArtifactDatabaseModel::GetGachaProbList(kind);
        int total = 0;
        for (int w : weights) total += w;
        for (size_t g = 0; g < weights.size(); ++g) {
            // Dividing by the plain total is right only while each weighted grade has an artifact
            // in the bundled catalogue, because the weight of an empty grade is left out of the
            // draw.
            const double expected = static_cast<double>(weights[g]) / total;
            EXPECT_NEAR(static_cast<double>(byGrade[static_cast<int32_t>(g)]) / kDraws, expected, 0.01) << "grade " << g;
            EXPECT_DOUBLE_EQ(App::GachaOdds::GradeChance(kind, static_cast<int32_t>(g)), expected);
        }
        for (const auto& a : ArtifactDatabaseModel::GetAllArtifactInfo())
            EXPECT_NEAR(static_cast<double>(byArtifact[a.id]) / kDraws, App::GachaOdds::ArtifactChance(kind, a.id), 0.008)
                << a.id;
    }
}

TEST_F(GachaTest, TheOddsListNamesEveryGradeAndArtifact) {
    // Silver weights 3 and 1 out of 4 give 75% and 25%. Gold weights 1, 1 and 2 out of 4 give 25%,
    // 25% and 50%. Each grade has one artifact, so an artifact's share equals that of its grade.
    Catalogue(kThree, "[[3,1,0],[1,1,2]]");
    const std::string silver = GachaResultPopupPresenter::OddsText(0);
    EXPECT_NE(silver.find("75.00%"), std::string::npos) << silver;
    EXPECT_NE(silver.find("25.00%"), std::string::npos) << silver;
    EXPECT_EQ(silver.find("EPIC"), std::string::npos) << "a grade of weight 0 is not offered";
    const std::string gold = GachaResultPopupPresenter::OddsText(1);
    EXPECT_NE(gold.find("EPIC 50.00%"), std::string::npos) << gold;
    EXPECT_NE(gold.find("COMMON 25.00%"), std::string::npos) << gold;
}

}  // namespace
