/*
 * Checks the contact button from text escaping up to the opened mail link. The first tests call
 * the static helpers directly: Escape encodes a text, MailBody lays out the device details, and
 * MailLink joins address, subject and body. The fixture tests then click a real button and compare
 * the recorded link with one built from those same helpers. The address comes from the remote
 * config or from the presenter's own field, and when the link cannot be opened it is shown in a
 * toast instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShellScene.h"
#include "core/GlobalEventStream.h"
#include "engine/Button.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "platform/RemoteConfigService.h"
#include "shell/OpenUrlButtonPresenter.h"

namespace {

using App::OpenUrlButtonPresenter;

// Letters, digits and the marks - _ . ~ pass through, and other bytes become a percent sign with
// two upper-case hex digits. A space turns into %20, not a plus, and a plus into %2B, so the two
// cannot be confused. Encoding goes byte by byte: the three bytes ED 95 9C become the nine
// characters %ED%95%9C.
TEST(OpenUrlButtonPresenterTest, EscapesLikeAFormWithSpacesAsPercentTwenty) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Help me please", "Help%20me%20please"},
        {"a+b", "a%2Bb"},  // a plus of the text stays a plus
        {"line\n\nnext", "line%0A%0Anext"},
        {"[Dice] 50% & more?", "%5BDice%5D%2050%25%20%26%20more%3F"},
        {"keep-_.~", "keep-_.~"},
        {"UUID : 7", "UUID%20%3A%207"},
        {"\xED\x95\x9C", "%ED%95%9C"},  // UTF-8 bytes
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OpenUrlButtonPresenter::Escape(c.text), c.escaped);
    }
}

TEST(OpenUrlButtonPresenterTest, MailLinkEscapesSubjectAndBodyButNotTheAddress) {
    const std::string body = OpenUrlButtonPresenter::MailBody("x86_64", "Linux 6.1", "uid 1");
    EXPECT_EQ(body, "________Device Model : x86_64\n\nDevice OS : Linux 6.1\n\nUUID : uid 1\n\n________");
    // The plus in the address stays as it is, although Escape would turn it into %2B. Each blank
    // line of the body becomes %0A%0A, so the finished link holds no raw line break.
    EXPECT_EQ(OpenUrlButtonPresenter::MailLink("help+dice@example.com", "Need help", body),
              "mailto:help+dice@example.com?subject=Need%20help&body="
              "________Device%20Model%20%3A%20x86_64%0A%0ADevice%20OS%20%3A%20Linux%206.1%0A%0AUUID%20%3A%20uid%201"
              "%0A%0A________");
}

// Leaves the contact object inactive, so each test chooses the source of the address first and
// then activates the presenter with it.
class OpenUrlButtonPresenterClickTest : public ::testing::Test {
protected:
    OpenUrlButtonPresenterClickTest() {
        // Registers the remote config before the presenter is created, with the one key that the
        // remote case looks up.
        shell.scene.services().Set<Platform::RemoteConfigService>(std::make_shared<Platform::EmbeddedRemoteConfigService>(
            nlohmann::json{{"CS_MAIL_ADDRESS", "support@dice.example"}}, shell.scene.dispatcher()));
        auto& object = shell.scene.CreateObject("Contact");
        object.SetActive(false);
        button = &object.AddComponent<Engine::Button>();
        presenter = &object.AddComponent<OpenUrlButtonPresenter>();
    }

    ShellTest::ShellScene shell;
    Engine::Button* button = nullptr;
    OpenUrlButtonPresenter* presenter = nullptr;
};

TEST_F(OpenUrlButtonPresenterClickTest, ClickOpensOneMailToTheAddressAndReportsIt) {
    const struct {
        const char* what;
        bool isFromRemote;
        const char* targetString;
        const char* address;
    } cases[] = {
        {"the remote value of the key", true, "CS_MAIL_ADDRESS", "support@dice.example"},
        {"the target itself", false, "direct@dice.example", "direct@dice.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched off before its fields change and on again after, so the presenter starts each
        // case with the new settings.
        presenter->gameObject().SetActive(false);
        presenter->isFromRemote = c.isFromRemote;
        presenter->targetString = c.targetString;
        presenter->gameObject().SetActive(true);
        // The recorders keep adding up, so they are emptied for each case. The activation just
        // before may have reported something too, and only the click is to be counted.
        shell.links->opened.clear();
        shell.analytics->events.clear();

        ASSERT_TRUE(button->Click());
        // Exactly one link must open, even though the second pass comes after another
        // reactivation. A leftover subscription would open two.
        ASSERT_EQ(shell.links->opened.size(), 1u);
        const std::string& link = shell.links->opened.front();
        const std::string expected = OpenUrlButtonPresenter::MailLink(
            c.address, "Help me please",
            OpenUrlButtonPresenter::MailBody(OpenUrlButtonPresenter::DeviceModel(),
                                             OpenUrlButtonPresenter::OperatingSystem(), ""));
        EXPECT_EQ(link, expected);
        // rfind with position 0 can match only at the start of the link, so this is a prefix
        // check. It spells out the expected text and does not rest on MailLink, unlike the
        // comparison above.
        EXPECT_EQ(link.rfind(std::string("mailto:") + c.address + "?subject=Help%20me%20please&body=", 0), 0u);
        EXPECT_TRUE(Platform::LinkOpener::IsAllowedUrl(link)) << "no raw line breaks reach the opener";
        EXPECT_EQ(shell.ButtonClicks(), (std::vector<std::string>{"OPEN_CS_MAIL"}));
    }
}

TEST_F(OpenUrlButtonPresenterClickTest, WithoutAMailProgramTheToastShowsTheAddress) {
    presenter->gameObject().SetActive(false);
    presenter->isFromRemote = false;
    presenter->targetString = "direct@dice.example";
    presenter->gameObject().SetActive(true);
    std::vector<std::string> toasts;
    // The global stream carries events of many names, so the listener keeps only the toast ones.
    // It has to be in place before the first click to prove that a successful opening raises none.
    auto subscription = Mirel_Utils::GlobalEventStream::OnAsObservable().Subscribe([&](const Mirel_Utils::EventData& e) {
        if (e.eventName != OpenUrlButtonPresenter::TOAST_EVENT_NAME) return;
        // The pointer form of any_cast gives null for a value of another type, so such an event is
        // skipped and does not throw.
        if (const auto* text = std::any_cast<std::string>(&e.value)) toasts.push_back(*text);
    });

    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(toasts.empty()) << "a mail program opened: nothing more to say";

    // The recorder now reports failure for the same link. The click itself still succeeds, and the
    // address goes to the toast.
    shell.links->opens = false;
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(toasts, std::vector<std::string>{"direct@dice.example"});
    // Ends the listening while toasts, which the lambda holds by reference, still exists.
    subscription.Dispose();
}

}  // namespace
