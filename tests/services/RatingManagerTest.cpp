/*
 * Checks when the rating dialog may appear and what each answer leads to. A request shows the
 * dialog unless the player has rated or refused, or the last request was too recent; both facts
 * are kept in the scene's preferences. Clock, dialog and link opener are services the fixture sets
 * and also holds itself, so the tests move time with Advance, answer the dialog by hand and read
 * which links were opened.
 */
#include "services/RatingManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "platform/FixedClock.h"
#include "platform/InGameRatingDialog.h"
#include "platform/LinkOpener.h"

namespace {

using App::RatingManager;
using Platform::RatingAction;

class RecordingLinkOpener : public Platform::LinkOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class RatingManagerTest : public ::testing::Test {
protected:
    RatingManagerTest() {
        scene.services().Set<Platform::Clock>(clock);
        scene.services().Set<Platform::RatingDialog>(dialog);
        scene.services().Set<Platform::LinkOpener>(links);
        auto* manager = RatingManager::Instance();
        manager->storeReviewUrl = "https://store.example/review";
        manager->supportEmail = "help@example.com";
    }

    // Requests a rating and answers the dialog when it showed; returns whether it did.
    bool RequestAndAnswer(RatingAction action) {
        // IsShowing tells a new dialog from none because Choose closes the old one; a dialog left
        // open would make the next refused request look granted.
        RatingManager::RequestRating();
        if (!dialog->IsShowing()) return false;
        dialog->Choose(action);
        return true;
    }

    Engine::Scene scene;
    std::shared_ptr<Platform::FixedClock> clock = std::make_shared<Platform::FixedClock>(1'000'000);
    std::shared_ptr<Platform::InGameRatingDialog> dialog = std::make_shared<Platform::InGameRatingDialog>();
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
};

TEST_F(RatingManagerTest, PostponedDialogReturnsOnlyAfterTwentyMinutes) {
    EXPECT_TRUE(RequestAndAnswer(RatingAction::POSTPONE));
    clock->Advance(60);
    EXPECT_FALSE(RequestAndAnswer(RatingAction::POSTPONE));
    // 60 + (interval - 61) is one second short of the interval since the first request, and the
    // next Advance reaches it exactly. The refused tries in between do not start the wait again.
    clock->Advance(RatingManager::REQUEST_INTERVAL_SECONDS - 61);
    EXPECT_FALSE(RequestAndAnswer(RatingAction::POSTPONE));
    clock->Advance(1);
    EXPECT_TRUE(RequestAndAnswer(RatingAction::POSTPONE));
    EXPECT_TRUE(links->opened.empty());
}

TEST_F(RatingManagerTest, OutcomesOpenLinksAndRateOrRefuseEndTheRequests) {
    struct Case {
        RatingAction action;
        std::vector<std::string> opened;
        bool asksAgain;
    };
    const Case cases[] = {
        {RatingAction::RATE, {"https://store.example/review"}, false},
        {RatingAction::REFUSE, {}, false},
        {RatingAction::FEEDBACK, {"mailto:help@example.com"}, true},
        {RatingAction::POSTPONE, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToString(c.action));
        // A new scene has its own preferences, so the refusal of one case cannot silence the next,
        // but the services and the manager's addresses must be set again.
        Engine::Scene fresh;
        fresh.services().Set<Platform::Clock>(clock);
        fresh.services().Set<Platform::RatingDialog>(dialog);
        fresh.services().Set<Platform::LinkOpener>(links);
        RatingManager::Instance()->storeReviewUrl = "https://store.example/review";
        RatingManager::Instance()->supportEmail = "help@example.com";
        links->opened.clear();

        ASSERT_TRUE(RequestAndAnswer(c.action));
        EXPECT_EQ(links->opened, c.opened);
        // With the whole interval over, only a lasting stop can keep the second request from
        // showing the dialog.
        clock->Advance(RatingManager::REQUEST_INTERVAL_SECONDS);
        EXPECT_EQ(RequestAndAnswer(RatingAction::POSTPONE), c.asksAgain);
    }
}

TEST_F(RatingManagerTest, RefusalIsRememberedInThePreferences) {
    ASSERT_TRUE(RequestAndAnswer(RatingAction::REFUSE));
    EXPECT_EQ(scene.preferences().GetInt(RatingManager::DISABLED_KEY), 1);
    EXPECT_FALSE(RatingManager::IsRequestAllowed());
}

TEST_F(RatingManagerTest, DialogShowsTheProductNameInTitleAndMessage) {
    RatingManager::Instance()->productName = "Dice Worlds";
    const auto content = RatingManager::BuildContent();
    EXPECT_EQ(content.title.find("$PRODUCT_NAME"), std::string::npos);
    EXPECT_EQ(content.message.find("$PRODUCT_NAME"), std::string::npos);
}

TEST(RatingManagerWithoutDialog, RequestDoesNothing) {
    Engine::Scene scene;
    EXPECT_NO_THROW(RatingManager::RequestRating());
    // Without a dialog the request must not store its time either, or a dialog set later would
    // have to wait out the interval.
    EXPECT_FALSE(scene.preferences().HasKey(RatingManager::LAST_REQUEST_KEY));
}

}  // namespace
