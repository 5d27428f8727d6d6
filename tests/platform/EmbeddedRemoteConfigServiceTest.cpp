/*
 * Checks a remote configuration service that takes its values from a JSON file or from a JSON
 * object in memory. With a file, values travel in two steps: a fetch reads them, and lookups see
 * them only once Activate has put them in force. Completions come through the scene's dispatcher,
 * so a test has to step the frame loop before it can look at a result. The fixture supplies the
 * scene, its loop and a file path in a temporary folder, which a test may fill, leave absent or
 * occupy with a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/EmbeddedRemoteConfigService.h"
#include "platform/TempDirectory.h"

namespace {

using Platform::DependencyStatus;
using Platform::EmbeddedRemoteConfigService;
using Platform::FetchFailureReason;
using Platform::LastFetchStatus;

class EmbeddedRemoteConfigServiceTest : public ::testing::Test {
protected:
    // Truncating makes each call replace the whole file, and the stream closes on return, so a
    // fetch that follows finds the complete new text.
    void Write(const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Runs a fetch to its completion; the frames it took.
    int FetchAndWait(EmbeddedRemoteConfigService& service, int64_t expiration = 0) {
        bool done = false;
        service.Fetch(expiration, [&] { done = true; });
        int frames = 0;
        // Ten frames bound the wait: a completion that never comes shows up as a returned 10
        // instead of a hang.
        while (!done && frames < 10) {
            loop.Step();
            ++frames;
        }
        return frames;
    }

    TempDirectory dir;
    // Has to stay below dir, because members are initialised in declaration order and this path is
    // built from it. The same holds for loop and scene.
    std::filesystem::path file = dir.Path() / "remote_config.json";
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
};

TEST_F(EmbeddedRemoteConfigServiceTest, FetchedValuesAreReadOnlyAfterActivation) {
    Write(R"({"REWARD_COIN_AMOUNT":100,"META_SETTINGS":"{\"HEART_RFRESH_TIME\":10}"})");
    EmbeddedRemoteConfigService service(file, scene.dispatcher());

    std::optional<DependencyStatus> dependency;
    service.CheckDependencies([&](DependencyStatus s) { dependency = s; });
    EXPECT_FALSE(dependency) << "completions wait for the next frame";
    loop.Step();
    EXPECT_EQ(dependency, DependencyStatus::AVAILABLE);

    EXPECT_EQ(FetchAndWait(service), 1);
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::SUCCESS);
    // The fetch has succeeded, yet the lookup must still find nothing, which shows that fetched
    // values are held apart from the active ones.
    EXPECT_FALSE(service.GetValue("REWARD_COIN_AMOUNT").HasValue());
    EXPECT_TRUE(service.Activate());
    EXPECT_EQ(service.GetValue("REWARD_COIN_AMOUNT").LongValue(), 100);
    EXPECT_EQ(service.GetValue("META_SETTINGS").StringValue(), R"({"HEART_RFRESH_TIME":10})");
    EXPECT_FALSE(service.Activate()) << "nothing new to activate";
}

TEST_F(EmbeddedRemoteConfigServiceTest, MissingFileFailsTheDependencyCheck) {
    EmbeddedRemoteConfigService service(file, scene.dispatcher());
    Engine::LogCapture log;
    std::optional<DependencyStatus> dependency;
    service.CheckDependencies([&](DependencyStatus s) { dependency = s; });
    loop.Step();
    EXPECT_EQ(dependency, DependencyStatus::UNAVAILABLE_OTHER);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "remote_config.json is missing"));

    // A folder given in its place is named as what it is.
    std::filesystem::create_directories(file);
    EmbeddedRemoteConfigService folder(file, scene.dispatcher());
    dependency.reset();
    folder.CheckDependencies([&](DependencyStatus s) { dependency = s; });
    loop.Step();
    EXPECT_EQ(dependency, DependencyStatus::UNAVAILABLE_OTHER);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, "remote_config.json is a folder, not a configuration file"));
    std::filesystem::remove(file);
}

TEST_F(EmbeddedRemoteConfigServiceTest, MalformedFileFailsTheFetchAndKeepsTheActiveValues) {
    Write(R"({"REWARD_COIN_AMOUNT":100})");
    EmbeddedRemoteConfigService service(file, scene.dispatcher());
    FetchAndWait(service);
    service.Activate();

    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {{R"({"REWARD_COIN_AMOUNT":)", "not valid JSON"}, {"[1,2,3]", "expected a JSON object"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        // A new capture per case counts only that case's lines. Both fetches meet the same bad
        // text, so one error is expected, and the second case has to log again because its cause
        // is a different one.
        Engine::LogCapture log;
        FetchAndWait(service);
        FetchAndWait(service);
        EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::FAILURE);
        EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::ERROR);
        EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR).size(), 1u) << "a repeated cause is logged once";
        EXPECT_TRUE(log.Contains(Engine::LogLevel::ERROR, c.reason));
        EXPECT_FALSE(service.Activate());
        EXPECT_EQ(service.GetValue("REWARD_COIN_AMOUNT").LongValue(), 100);
    }
}

TEST_F(EmbeddedRemoteConfigServiceTest, CacheExpirationDecidesWhetherTheFileIsReadAgain) {
    // The test moves this clock by hand. The first fetch happens at 1,000,000 and the second at
    // 1,000,030, so the cached values are 30 old: within an expiration of 60, but too old for an
    // expiration of 0, which forces a new read.
    int64_t now = 1'000'000;
    Write(R"({"V":1})");
    EmbeddedRemoteConfigService service(file, scene.dispatcher());
    service.SetClock([&] { return now; });
    FetchAndWait(service, 0);
    service.Activate();

    Write(R"({"V":2})");
    now += 30;
    FetchAndWait(service, 60);
    EXPECT_FALSE(service.Activate()) << "younger than the expiration: the cached values stand";
    FetchAndWait(service, 0);
    EXPECT_TRUE(service.Activate());
    EXPECT_EQ(service.GetValue("V").LongValue(), 2);
}

TEST_F(EmbeddedRemoteConfigServiceTest, InMemoryValuesAreReadableAtOnce) {
    EmbeddedRemoteConfigService service(nlohmann::json{{"A", "x"}, {"B", true}}, scene.dispatcher());
    EXPECT_EQ(service.GetValue("A").StringValue(), "x");
    EXPECT_TRUE(service.GetValue("B").BooleanValue());
    EXPECT_EQ(service.Keys(), (std::vector<std::string>{"A", "B"}));

    // With false as the last argument the values are held back, and the service needs the same
    // fetch and activation as one that reads a file.
    EmbeddedRemoteConfigService waiting(nlohmann::json{{"A", "x"}}, scene.dispatcher(), false);
    EXPECT_FALSE(waiting.GetValue("A").HasValue());
    FetchAndWait(waiting);
    waiting.Activate();
    EXPECT_EQ(waiting.GetValue("A").StringValue(), "x");
}

}  // namespace
