/*
 * Checks the overlay that shows in-app messages as a row of cards. A test loads the message table,
 * sets the opened flag in the app state and steps the loop; the presenter then shows the first
 * message that is due. A tap counts that card and brings on the next one, and after the last card
 * the presenter hides the card and clears the flag. The counts are kept in preferences, so a
 * message that has reached its limit is passed over at the next opening. Pictures come through the
 * download manager from a temporary folder.
 */
#include "shell/InAppMessagePresenter.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/InAppMessageModel.h"
#include "config/StringTableModel.h"
#include "core/CoreSceneFixture.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "platform/TempDirectory.h"
#include "services/WebImageDownloadManager.h"

namespace {

using App::InAppMessageModel;

// The card overlay over the stores, with pictures read from a content folder of the test's own.
class InAppMessagePresenterTest : public ::testing::Test {
protected:
    InAppMessagePresenterTest() {
        {
            // The file only has to hold recognisable bytes: the tests compare the texture with
            // this text, so no real image is decoded.
            std::ofstream(content.Path() / "a.png", std::ios::binary) << "picture A";
        }
        // Inside this class the name means the static helper below, which hides the manager's
        // type. Setting the root here makes the "file:" addresses of the tests resolve to the
        // temporary folder.
        WebImageDownloadManager().fileRoot = content.Path();
        App::StringTableModel::UpdateStringTable(
            R"({"T_A":"Title A","T_B":"Title B","OK":"OK","GO":"Go"})");
        // Wired while inactive, as the scene description does.
        auto& root = world.scene.CreateObject("InAppMessagePopup");
        root.SetActive(false);
        auto& card = root.CreateChild("Card");
        presenter = &root.AddComponent<App::InAppMessagePresenter>();
        presenter->anchor = &card;
        presenter->textTitle = &card.CreateChild("Title").AddComponent<Engine::Label>();
        presenter->textButton = &card.CreateChild("ButtonText").AddComponent<Engine::Label>();
        presenter->webImage = &card.CreateChild("Picture").AddComponent<Engine::RawImage>();
        presenter->trigger = &card.CreateChild("Button").AddComponent<Engine::Button>();
        // The card starts hidden, so a test that sees it shown knows that the presenter did it.
        card.SetActive(false);
        root.SetActive(true);
        Step();
    }

    static App::WebImageDownloadManager& WebImageDownloadManager() { return *App::WebImageDownloadManager::Instance(); }
    void Step(int frames = 2) {
        for (int i = 0; i < frames; ++i) world.loop.Step(1.0 / 60);
    }
    void Open() {
        world.app->SetIsIAMOpened(true);
        Step();
    }
    bool CardShown() { return presenter->anchor->activeSelf(); }
    void Tap() {
        presenter->trigger->Click();
        Step();
    }

    CoreTest::CoreScene world;
    TempDirectory content;
    App::InAppMessagePresenter* presenter = nullptr;
};

TEST_F(InAppMessagePresenterTest, CardsComeOneAfterAnotherAndEachTapCountsItsCard) {
    // A count of 1 limits A to one showing, while 0 gives B no limit.
    InAppMessageModel::UpdateInAppMessageTable(
        R"([{"id":"A","url":"file:a.png","titleTextKey":"T_A","buttonTextKey":"OK","count":1},
            {"id":"B","url":"file:a.png","titleTextKey":"T_B","buttonTextKey":"GO","count":0}])");
    Open();
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(presenter->shownId, "A");
    EXPECT_EQ(presenter->textTitle->text(), "Title A");
    EXPECT_EQ(presenter->textButton->text(), "OK");
    ASSERT_TRUE(presenter->webImage->texture);
    EXPECT_EQ(*presenter->webImage->texture, "picture A");
    EXPECT_EQ(presenter->webImage->color.a, 1);
    // Showing a card does not count it yet. The number rises only with the tap.
    EXPECT_EQ(InAppMessageModel::GetInAppMessageCount("A"), 0);

    Tap();
    EXPECT_EQ(presenter->shownId, "B") << "the second card only after the first one's tap";
    EXPECT_EQ(InAppMessageModel::GetInAppMessageCount("A"), 1) << "counted before the next card shows";
    EXPECT_EQ(presenter->textTitle->text(), "Title B");
    Tap();
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(world.app->IsIAMOpened());
    // The running sequence is let go after the last card, which leaves room for the next opening
    // to start one.
    EXPECT_FALSE(presenter->seq);

    // The next start: A had its one showing, B has no limit.
    Open();
    // A's stored count of 1 has reached its limit of 1, so the row now begins with B.
    EXPECT_EQ(presenter->shownId, "B");
}

TEST_F(InAppMessagePresenterTest, NoDueMessageClosesAtOnce) {
    for (const char* json : {"[]", R"([{"id":"A","count":1}])"}) {
        SCOPED_TRACE(json);
        // The preference key ends in the message id. With 1 stored, the second table has a message
        // but none that is due, so it must close just like the empty table.
        world.scene.preferences().SetInt("IN_APP_MESSAGE_COUNT_A", 1);
        InAppMessageModel::UpdateInAppMessageTable(json);
        Open();
        EXPECT_FALSE(CardShown());
        EXPECT_FALSE(world.app->IsIAMOpened());
    }
}

TEST_F(InAppMessagePresenterTest, AChangeOfTheAppStateWhileACardShowsStartsNothingNew) {
    InAppMessageModel::UpdateInAppMessageTable(R"([{"id":"A","url":"file:a.png"},{"id":"B","url":"file:a.png"}])");
    Open();
    ASSERT_EQ(presenter->shownId, "A");
    world.app->SetFocusedWorld(1);
    // The flag is already true. Setting it again must not start a second row, or cards and counts
    // would double; A is still counted once at the end.
    world.app->SetIsIAMOpened(true);
    Step(3);
    EXPECT_EQ(presenter->shownId, "A");
    Tap();
    EXPECT_EQ(presenter->shownId, "B");
    Tap();
    EXPECT_FALSE(world.app->IsIAMOpened());
    EXPECT_EQ(InAppMessageModel::GetInAppMessageCount("A"), 1);
}

TEST_F(InAppMessagePresenterTest, APictureThatCannotBeHadLeavesABlankWhiteCardThatStillWaits) {
    struct Case {
        std::string url;
    };
    const Case cases[] = {
        {"file:missing.png"},
        {"file:../outside.png"},  // nothing outside the content folder is read
        {"file:///etc/hostname"},
        {"file://otherhost/a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The same id returns in every case and is counted by each tap. By the fourth case X has
        // been counted three times and still shows, so a message without a count has no limit.
        InAppMessageModel::UpdateInAppMessageTable(R"([{"id":"X","url":")" + c.url + R"("}])");
        Engine::LogCapture log;
        Open();
        ASSERT_TRUE(CardShown());
        EXPECT_FALSE(presenter->webImage->texture);
        EXPECT_EQ(presenter->webImage->color.a, 1);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "[InAppMessagePresenter]"));
        // Ten more frames pass without a tap, which shows that a card without a picture does not
        // close by itself.
        Step(10);
        EXPECT_TRUE(CardShown()) << "waits for the tap";
        Tap();
        EXPECT_FALSE(CardShown());
    }
}

TEST_F(InAppMessagePresenterTest, PicturesAreAskedForAsSoonAsTheMessagesAreLoaded) {
    InAppMessageModel::UpdateInAppMessageTable(R"([{"id":"A","url":"file:a.png"},{"id":"B","url":""}])");
    App::InAppMessagePresenter::PrefetchPictures();
    // No card was opened and no frame stepped, so the file picture must be in the cache by the
    // time PrefetchPictures returns.
    EXPECT_EQ(WebImageDownloadManager().imageCache.count("file:a.png"), 1u);
    EXPECT_EQ(WebImageDownloadManager().imageCache.size(), 1u);
}

}  // namespace
