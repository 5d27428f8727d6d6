/*
 * Drives the picture download manager through a scripted HTTP client, so that a test decides when
 * each request is answered and with what. Pictures and error texts end up in the fixture's lists,
 * while the client's list of requested addresses shows how often the network was really used. The
 * fixture registers the client in the scene before a test first asks for the manager. Covered are
 * the memory and disk caches, failed requests, null callbacks and an answer that comes after the
 * manager is destroyed.
 */
#include "services/WebImageDownloadManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/HttpClient.h"
#include "platform/TempDirectory.h"

namespace {

using App::WebImage;
using App::WebImageDownloadManager;

// Answers each request when the test says so.
class ScriptedHttpClient : public Platform::HttpClient {
public:
    void Get(const std::string& url, std::function<void(const Platform::HttpResponse&)> onCompleted) override {
        requested.push_back(url);
        pending.push_back(std::move(onCompleted));
    }
    void Answer(const Platform::HttpResponse& response) {
        // The callback leaves the queue before it runs, so it may start another request without
        // disturbing the list. Call this only with a request pending, since front() of an empty
        // vector is undefined.
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next(response);
    }
    std::vector<std::string> requested;
    std::vector<std::function<void(const Platform::HttpResponse&)>> pending;
};

class WebImageDownloadManagerTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so http already holds the client here.
    WebImageDownloadManagerTest() { scene.services().Set<Platform::HttpClient>(http); }

    void Download(const std::string& url) {
        WebImageDownloadManager::Instance()->Download(
            url, [this](const WebImage& image) { got.push_back(*image); },
            [this](const std::string& error) { errors.push_back(error); });
    }

    Engine::Scene scene;
    std::shared_ptr<ScriptedHttpClient> http = std::make_shared<ScriptedHttpClient>();
    std::vector<std::string> got;
    std::vector<std::string> errors;
};

TEST_F(WebImageDownloadManagerTest, SecondDownloadAfterTheFirstIsServedFromTheCache) {
    Download("https://cdn.example/a.png");
    EXPECT_TRUE(got.empty());
    http->Answer({200, "PNG-A", ""});
    Download("https://cdn.example/a.png");
    EXPECT_EQ(http->requested.size(), 1u);
    EXPECT_EQ(got, (std::vector<std::string>{"PNG-A", "PNG-A"}));
}

TEST_F(WebImageDownloadManagerTest, FailuresReachTheFailCallbackAndTheLogAndCacheNothing) {
    struct Case {
        Platform::HttpResponse response;
        std::string error;
    };
    // With status 0 the client's own error text is passed on. A 404 is reported by its status, not
    // by the body "missing".
    const Case cases[] = {{{0, "", "host unreachable"}, "host unreachable"}, {{404, "missing", ""}, "HTTP 404"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Engine::LogCapture log;
        errors.clear();
        // Both cases use the same address. Had the first failure been cached, the second round
        // would send no request and Answer would have nothing to take.
        Download("https://cdn.example/b.png");
        http->Answer(c.response);
        EXPECT_EQ(errors, (std::vector<std::string>{c.error}));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, c.error));
        EXPECT_TRUE(WebImageDownloadManager::Instance()->imageCache.empty());
    }
    EXPECT_TRUE(got.empty());
}

TEST_F(WebImageDownloadManagerTest, EmptyCallbacksAreSkipped) {
    WebImageDownloadManager::Instance()->Download("https://cdn.example/c.png", nullptr, nullptr);
    EXPECT_NO_THROW(http->Answer({500, "", ""}));
    WebImageDownloadManager::Instance()->Download("https://cdn.example/c.png", nullptr, nullptr);
    EXPECT_NO_THROW(http->Answer({200, "PNG-C", ""}));
    // The picture is cached by now, so the callback is skipped on the cached path too and no
    // Answer is needed.
    EXPECT_NO_THROW(WebImageDownloadManager::Instance()->Download("https://cdn.example/c.png", nullptr, nullptr));
}

TEST_F(WebImageDownloadManagerTest, DiskCacheServesAPictureAfterARestart) {
    TempDirectory dir;
    WebImageDownloadManager::Instance()->diskCacheDir = dir.Path() / "images";
    Download("https://cdn.example/d.png?x=../../etc");
    http->Answer({200, "PNG-D", ""});
    // Emptying the memory cache imitates a restart: only the file on disk can serve the second
    // download, and the request count stays at 1.
    WebImageDownloadManager::Instance()->imageCache.clear();
    Download("https://cdn.example/d.png?x=../../etc");
    EXPECT_EQ(http->requested.size(), 1u);
    EXPECT_EQ(got, (std::vector<std::string>{"PNG-D", "PNG-D"}));
    const auto file = WebImageDownloadManager::Instance()->DiskCacheFile("https://cdn.example/d.png?x=../../etc");
    ASSERT_TRUE(file.has_value());
    // The address contains "../../", yet the file must lie directly in the cache folder, so the
    // address cannot choose the directory.
    EXPECT_EQ(file->parent_path(), dir.Path() / "images");
}

TEST_F(WebImageDownloadManagerTest, AnswerAfterTheManagerIsGoneIsDropped) {
    Download("https://cdn.example/e.png");
    WebImageDownloadManager::Instance()->gameObject().Destroy();
    Engine::FrameLoop loop(scene);
    loop.Step(0.016);
    EXPECT_NO_THROW(http->Answer({200, "PNG-E", ""}));
    EXPECT_TRUE(got.empty());
}

}  // namespace
