#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "engine/Dispatcher.h"
#include "engine/Scene.h"
#include "platform/AuthService.h"
#include "platform/DocumentDatabase.h"
#include "platform/MemoryAuthService.h"
#include "platform/MemoryDocumentDatabase.h"

namespace {

// Hands every completion to the game a while later from a thread of its own, as saves and sign-in do
// on a machine whose processors are all busy.
class LateAnswers : public Engine::Dispatcher {
public:
    LateAnswers(Engine::Dispatcher& game, std::chrono::milliseconds delay)
        : game(game), delay(delay), worker([this] { Run(); }) {}
    ~LateAnswers() override {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }
    void Post(std::function<void()> work) override {
        game.BeginWork();
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(work));
        }
        changed.notify_all();
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            std::this_thread::sleep_for(delay);
            game.PostCompletion(std::move(job));
            lock.lock();
        }
    }

    Engine::Dispatcher& game;
    std::chrono::milliseconds delay;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread worker;
};

struct StageRun {
    int64_t startUpFrames = 0;
    App::AutoPlayer::Result played;
    std::string log;
};

StageRun PlayOneStage(std::chrono::milliseconds delay) {
    App::HeadlessGame::Setup setup;
    setup.options.seed = 7;
    setup.configureServices = [delay](Engine::Scene& scene) {
        // Kept among the services, so it delivers its last answers before the scene's dispatcher goes.
        auto late = std::make_shared<LateAnswers>(scene.dispatcher(), delay);
        scene.services().Set<LateAnswers>(late);
        scene.services().Set<Platform::DocumentDatabase>(std::make_shared<Platform::MemoryDocumentDatabase>(*late));
        scene.services().Set<Platform::AuthService>(std::make_shared<Platform::MemoryAuthService>(*late));
    };
    App::HeadlessGame game(std::move(setup));
    StageRun run;
    EXPECT_TRUE(game.StartUp());
    run.startUpFrames = game.scene().time().frameCount;
    std::ostringstream out;
    App::AutoPlayer bot(game, out);
    run.played = bot.Play(1, 60 * 60 * 5);
    run.log = out.str();
    return run;
}

// Frames pass with no real time between them; the game must still see every answer in the same frame
// however long the other threads take, or a busy machine plays another game (or gives up starting).
TEST(SlowWorkScenarioTest, AnswersThatComeLateChangeNoFrameOfTheRun) {
    const StageRun prompt = PlayOneStage(std::chrono::milliseconds(0));
    ASSERT_EQ(prompt.played.victories, 1) << prompt.log;
    const StageRun late = PlayOneStage(std::chrono::milliseconds(2));
    EXPECT_EQ(late.startUpFrames, prompt.startUpFrames);
    EXPECT_EQ(late.played.clicks, prompt.played.clicks);
    EXPECT_EQ(late.played.frames, prompt.played.frames);
    EXPECT_EQ(late.log, prompt.log);
}

}  // namespace
