#include "app/HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/GameContent.h"
#include "app/GameServices.h"
#include "app/ArtifactSprites.h"
#include "app/GameSprites.h"
#include "app/pages/SplashPageBuilder.h"
#include "persistence/RemoteConfigFetchStep.h"
#include "config/StringTableModel.h"
#include "core/AppPreSetupState.h"
#include "engine/DisplaySettings.h"
#include "core/AppState.h"
#include "core/UserState.h"
#include "economy/model/DailyRaceCalendar.h"
#include "engine/Button.h"
#include "engine/DragInput.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Toggle.h"
#include "engine/UserDataDir.h"
#include "persistence/GlobalModelPresenter.h"
#include "persistence/SignInManager.h"
#include "platform/AdService.h"
#include "platform/Clock.h"
#include "platform/GameTimeClock.h"
#include "platform/SandboxAdService.h"
#include "platform/SystemClock.h"
#include "render/Motion.h"
#include "services/WebImageDownloadManager.h"

namespace App {
namespace {
// The most frames one jump looks ahead: far more than any wait of the game.
constexpr int64_t kMaxJump = int64_t{1} << 20;
}  // namespace

HeadlessGame::HeadlessGame(Setup s) : setup(std::move(s)), gameScene(std::make_unique<Engine::Scene>()) {
    loop = std::make_unique<Engine::FrameLoop>(*gameScene);
    loop->AwaitWorkBeforeEachFrame(setup.workDeadline);
    gameScene->dispatcher().SetWaitedForBeforeEachFrame(true);
    const auto contentDir = setup.contentDir.empty() ? Engine::ContentDir::Resolve() : setup.contentDir;
    GameServices::Install(*gameScene, setup.options, setup.dataDir, contentDir);
    if (setup.options.uiScalePercent) Engine::DisplaySettings::OverrideUiScale(*gameScene, *setup.options.uiScalePercent);
    InstallGameTime();
    if (setup.configureServices) setup.configureServices(*gameScene);
    GameContent::Load(*gameScene, contentDir);
    GameSprites::Register(*gameScene);
    ArtifactSprites::Register(*gameScene);
    objects = SceneDescription::BuildCore(*gameScene);
    // Message pictures: the bundled ones from the content folder, downloaded ones kept in the data folder.
    if (auto* pictures = WebImageDownloadManager::Instance()) {
        pictures->fileRoot = contentDir;
        if (!setup.dataDir.empty()) pictures->diskCacheDir = setup.dataDir / "image_cache";
    }
    SceneDescription::BuildPages(*gameScene, objects);
    if (setup.options.language) ChooseLanguageOnceLoaded(*setup.options.language);
    if (auto* object = gameScene->Find(SplashPageBuilder::DRIVER_NAME))
        driver = object->GetComponent<GlobalModelPresenter>();
    // The driver's Start comes with the first frame, so it can still be told whether to begin.
    if (driver) driver->startOnWake = setup.runStartUp;
    if (setup.timeJumps) AddClockDueTimes();
}

void HeadlessGame::AddClockDueTimes() {
    auto& scene = *gameScene;
    // The advert loading in the sandbox service turns ready on unscaled game time.
    loop->AddDueSource([&scene] {
        auto* ads = dynamic_cast<Platform::SandboxAdService*>(scene.services().Get<Platform::AdService>());
        return ads ? ads->ReadyAt() : std::numeric_limits<double>::infinity();
    });
    // Device-clock moments: the next heart and the turn of the daily race's day. The device clock shows
    // whole seconds of unscaled game time; a second early keeps any rounding on the safe side.
    loop->AddDueSource([this, &scene] {
        auto* app = objects.appState;
        auto* user = objects.userState;
        double due = std::numeric_limits<double>::infinity();
        if (!app || !user || !user->initialized) return due;
        const int64_t now = app->GetCurrentTimeStamp();
        const double base = std::floor(scene.time().unscaledTime) - 1;
        auto at = [&](int64_t stamp) { return base + static_cast<double>(stamp - now); };
        if (user->NextHeartTimeStamp() != -1) due = std::min(due, at(user->NextHeartTimeStamp()));
        const int64_t published = user->DailyRace().publishDate;
        due = std::min(due, published < 0 ? base : at(DailyRaceCalendar::StartOfNextDay(published)));
        return due;
    });
}

// The loop was built on a reference to the scene, so it goes first, and the language subscription
// ends while the scene still exists.
HeadlessGame::~HeadlessGame() {
    gameScene->MakeCurrent();
    languageChoice.Dispose();
    loop.reset();
    gameScene.reset();
}

void HeadlessGame::InstallGameTime() {
    // Frames are stepped as fast as the machine goes: what waits on the clock waits on game time.
    auto& scene = *gameScene;
    const int64_t start = setup.options.seed ? REPLAY_START : Platform::SystemClock().Now();
    scene.services().Set<Platform::Clock>(std::make_shared<Platform::GameTimeClock>(scene.time(), start));
    scene.services().Set<Platform::AdService>(std::make_shared<Platform::SandboxAdService>(
        Platform::SandboxAdService::DEFAULT_LOAD_SECONDS, [&scene] { return scene.time().unscaledTime; }));
}

void HeadlessGame::Step(int frames) {
    gameScene->MakeCurrent();
    loop->StepFrames(frames);
}

void HeadlessGame::Step(int frames, double frameSeconds) {
    gameScene->MakeCurrent();
    loop->StepFrames(frames, frameSeconds);
}

void HeadlessGame::RunFor(double seconds) {
    gameScene->MakeCurrent();
    if (!setup.timeJumps) {
        loop->RunFor(seconds);
        return;
    }
    // As FrameLoop::RunFor, passing over the quiet frames up to the one that ends the wait.
    const double end = gameScene->time().time + seconds - 1e-9;
    const Engine::FrameLoop::StopAfter over = [end](double time, double) { return time >= end; };
    do {
        if (gameScene->time().timeScale > 0 && loop->SkipQuietFrames(kMaxJump, over) > 0) continue;
        loop->Step();
    } while (gameScene->time().time < end && gameScene->time().timeScale > 0);
}

int64_t HeadlessGame::StepJumping(int64_t maxFrames) {
    if (maxFrames <= 0) return 0;
    Step();
    return 1 + SkipQuietFrames(maxFrames - 1);
}

int64_t HeadlessGame::SkipQuietFrames(int64_t maxFrames) { return SkipQuietFrames(maxFrames, {}); }

int64_t HeadlessGame::SkipQuietFrames(int64_t maxFrames, const Engine::FrameLoop::StopAfter& stopAfter) {
    if (!setup.timeJumps || maxFrames <= 0) return 0;
    gameScene->MakeCurrent();
    return loop->SkipQuietFrames(maxFrames, stopAfter);
}

// The condition is tested before each step, so one that already holds costs no frame. With
// maxFrames 2 the order is test, step, test, step, and the final test sees what the last step did.
bool HeadlessGame::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

bool HeadlessGame::LoadConfiguration(int maxFrames) {
    gameScene->MakeCurrent();
    // A start-up driver fetches the configuration itself, so here the call only waits for the
    // result instead of starting a second fetch.
    if ((driver && driver->HasBegun()) || setup.runStartUp)
        return StepUntil([this] { return objects.appPreSetupState->isRemoteConfigReady.Value(); }, maxFrames);
    // Cleared for each call: the readiness flag may still be up from an earlier load, and this one
    // tells that the present fetch has finished.
    configurationLoaded = false;
    objects.fetchStep->Run([this] { configurationLoaded = true; });
    // The readiness flag is raised from the pending one on the frame after the load.
    return StepUntil([this] { return configurationLoaded && objects.appPreSetupState->isRemoteConfigReady.Value(); },
                     maxFrames);
}

// Each turn looks for success, then for a reason the driver stopped, then for a login panel to
// answer, and only then steps.
bool HeadlessGame::StartUp(int maxFrames) {
    gameScene->MakeCurrent();
    if (!driver) return false;
    driver->Begin();
    for (int i = 0; i < maxFrames; ++i) {
        if (objects.appPreSetupState->IsAllStateClear()) return true;
        if (!driver->StopReason().empty()) return false;
        auto* guest = Find("LoginPanel/Card/GuestButton");
        auto* manager = SignInManager::Instance();
        // The panel can stay up for several frames while a sign-in is under way; the isPending
        // test keeps the button from being clicked again meanwhile.
        if (guest && guest->activeInHierarchy() && manager && !manager->isPending && IsReachable(*guest))
            Click("LoginPanel/Card/GuestButton");
        Step();
    }
    return objects.appPreSetupState->IsAllStateClear();
}

// Take(1) ends the subscription after the first true value, so a later reload does not override a
// language picked since. An unknown name is noticed by comparing the selected table after the
// change.
void HeadlessGame::ChooseLanguageOnceLoaded(const std::string& language) {
    // The tables arrive with the remote configuration; the choice is made as soon as they are there.
    languageChoice = objects.appPreSetupState->isRemoteConfigReady.AsObservable()
                         .Where([](bool ready) { return ready; })
                         .Take(1)
                         .Subscribe([language](bool) {
                             StringTableModel::ChangeStringTable(language);
                             if (StringTableModel::SelectedTable() != language)
                                 Engine::Log::Warning("[HeadlessGame] there are no texts in \"" + language +
                                                      "\"; the texts stay in " + StringTableModel::SelectedTable());
                         });
}

// Walks from the object up to the root, so a motion on any ancestor counts. Active state is not
// looked at here; callers test that themselves or leave it to the component.
bool HeadlessGame::IsReachable(const Engine::GameObject& object) {
    // A player cannot touch what a page or popup motion has hidden (or is hiding).
    for (const auto* node = &object; node; node = node->parent())
        if (auto* motion = node->GetComponent<Render::Motion>(); motion && !motion->IsInteractive()) return false;
    return true;
}

Engine::GameObject* HeadlessGame::Find(const std::string& path) const { return gameScene->Find(path); }

bool HeadlessGame::Click(const std::string& path) {
    gameScene->MakeCurrent();
    auto* object = Find(path);
    if (!object || !IsReachable(*object)) return false;
    bool taken = false;
    if (auto* button = object->GetComponent<Engine::Button>()) taken = button->Click();
    else if (auto* toggle = object->GetComponent<Engine::Toggle>()) taken = toggle->Click();
    // A refused click changes nothing: the frames after it may still be passed over.
    if (taken) loop->NoteInput();
    return taken;
}

bool HeadlessGame::Drag(const std::string& path, Engine::Vec2 from, Engine::Vec2 to) {
    gameScene->MakeCurrent();
    auto* object = Find(path);
    auto* input = object ? object->GetComponent<Engine::DragInput>() : nullptr;
    if (!input || !input->isActiveAndEnabled() || !IsReachable(*object)) return false;
    loop->NoteInput();
    input->BeginDrag(from);
    input->Drag(to);
    input->EndDrag(to);
    return true;
}

// A missing object, a missing label and a label without text all give the same empty string.
std::string HeadlessGame::Text(const std::string& path) const {
    auto* object = Find(path);
    if (!object) return "";
    auto* label = object->GetComponentInChildren<Engine::Label>(true);
    return label ? label->PlainText() : "";
}

}  // namespace App
