#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameSprites.h"
#include "app/HeadlessGame.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "core/UserState.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "render/SceneRenderer.h"
#include "render/SdlSession.h"
#include "render/Window.h"
#include "render/Viewport.h"
#include "worldboards/model/WorldBoardDatabase.h"
#include "worldboards/WorldBoardTemplateDatabase.h"

namespace {

using Engine::Color;
using Engine::GameObject;

GameObject& View(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& object = parent.CreateChild(name);
    object.rect.SetRect(x, y, w, h);
    return object;
}

Engine::Image& Panel(GameObject& object, const char* hex, float radius) {
    auto& image = object.AddComponent<Engine::Image>();
    image.shape = Engine::ImageShape::ROUNDED;
    image.cornerRadius = radius;
    image.color = Color::FromHex(hex);
    return image;
}

Engine::Label& Text(GameObject& object, std::string text, float size) {
    auto& label = object.AddComponent<Engine::Label>();
    label.SetText(std::move(text));
    label.fontSize = size;
    return label;
}

// A board page about as busy as the game's: a status bar, four boards of tiles with reward labels,
// a row of dice, gauges and a roll button; a little over 300 views.
void BuildBoardPage(Engine::Scene& scene) {
    auto& page = scene.CreateObject("BoardPage");
    page.rect.Stretch();
    Panel(page, "#F5EFE6", 0).shape = Engine::ImageShape::RECT;

    auto& status = View(page, "Status", 16, 16, 688, 96);
    Panel(status, "#FFFFFF", 28);
    const char* icons[] = {"coin", "heart", "diamond"};
    for (int i = 0; i < 3; ++i) {
        View(status, "Icon", 20 + i * 226, 18, 60, 60).AddComponent<Engine::Image>().sprite = icons[i];
        Text(View(status, "Value", 86 + i * 226, 18, 130, 60), std::to_string(1200 * (i + 1)), 32).bold = true;
    }

    const char* boardColors[] = {"#5C7CFA", "#20C997", "#FF922B", "#BE4BDB"};
    for (int b = 0; b < 4; ++b) {
        auto& board = View(page, "Board" + std::to_string(b), 16 + (b % 2) * 352, 128 + (b / 2) * 400, 336, 384);
        Panel(board, boardColors[b], 30);
        Text(View(board, "Title", 0, 8, 336, 44), "<b>Board</b> " + std::to_string(b + 1), 30).color = Color{1, 1, 1, 1};
        for (int t = 0; t < 25; ++t) {
            auto& tile = View(board, "Tile" + std::to_string(t), 18 + (t % 5) * 61, 60 + (t / 5) * 62, 56, 56);
            Panel(tile, "#FFFFFF", 12).color.a = 0.92f;
            if (t % 3 == 0)
                View(tile, "Die", 8, 8, 40, 40).AddComponent<Engine::Image>().sprite = "dice_" + std::to_string(t % 6 + 1);
            else
                Text(View(tile, "Reward", 0, 0, 56, 56), "<sprite name=coin>" + std::to_string(t), 18);
        }
    }

    auto& table = View(page, "DiceTable", 16, 940, 688, 120);
    Panel(table, "#343A40", 30);
    for (int d = 0; d < 6; ++d)
        View(table, "Dice" + std::to_string(d), 20 + d * 111, 15, 90, 90).AddComponent<Engine::Image>().sprite =
            "dice_" + std::to_string(d + 1);

    for (int g = 0; g < 2; ++g) {
        auto& track = View(page, "Gauge" + std::to_string(g), 16 + g * 352, 1076, 336, 28);
        Panel(track, "#DEE2E6", 14);
        Panel(View(track, "Fill", 0, 0, 336, 28), "#40C057", 14).fillAmount = 0.3f + 0.4f * g;
    }
    auto& roll = View(page, "Roll", 200, 1130, 320, 110);
    roll.AddComponent<Engine::CanvasGroup>().alpha = 0.95f;
    Panel(View(roll, "Base", 0, 8, 320, 102), "#E8590C", 30);
    Panel(View(roll, "Cap", 0, 0, 320, 96), "#FF922B", 30);
    Text(View(roll, "Label", 0, 0, 320, 96), "<b>ROLL</b> x3", 44).color = Color{1, 1, 1, 1};
}

void BM_DrawBoardPageSoftware(benchmark::State& state) {
    Render::SdlSession session;
    Engine::Scene scene;
    BuildBoardPage(scene);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Render::SceneRenderer sceneRenderer(renderer);
        const Render::Viewport viewport(720, 1280);
        sceneRenderer.Draw(scene, viewport);  // the first frame paints the caches
        for (auto _ : state) sceneRenderer.Draw(scene, viewport);
        state.counters["textures"] = static_cast<double>(sceneRenderer.CachedTextures());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawBoardPageSoftware)->Unit(benchmark::kMillisecond);

// The game's own board page, as a player sees it right after entering world 1's stage: one frame drawn
// at 720x1280 by the software renderer once the painted textures are cached (goal: under 8 ms). With an
// argument, world 1 shows the world skill board of that template of content/world_board_templates.json
// (the label names its kind); without, the one its pool gives.
void DrawGameBoardPage(benchmark::State& state, int templateIndex) {
    App::HeadlessGame game(App::HeadlessGame::Setup{});
    if (!game.LoadConfiguration()) {
        state.SkipWithError("the configuration did not load");
        return;
    }
    auto& app = *game.core().appState;
    if (app.QuestBoardList.empty()) app.GenerateAllBoard();
    std::string boardName;
    if (templateIndex >= 0) {
        const auto& templates = App::WorldBoardTemplateDatabase::Instance()->templateList;
        if (static_cast<size_t>(templateIndex) >= templates.size()) {
            state.SkipWithError("no such world skill board template");
            return;
        }
        const auto& chosen = templates[static_cast<size_t>(templateIndex)];
        App::WorldBoardDatabase::Instance()->worldBoardListTable.at(0).worldBoardList = {chosen.key};
        app.worldSkillList.at(0) = 0;
        boardName = chosen.name;
        state.SetLabel(boardName);
    }
    game.core().inGameState->StageSetting(0, game.core().userState->StageCountList().at(0));
    game.core().inGameState->SetupAllModels(*game.core().userState);
    app.SetCurrentPage(App::PageType::INGMAE_BOARD);
    game.RunFor(3);  // past the transition cover
    if (!boardName.empty() && !game.Find("BoardPage/WorldSkillBoardAnchor/" + boardName)) {
        state.SkipWithError("the world skill board was not placed");
        return;
    }

    Render::SdlSession session;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Render::SceneRenderer sceneRenderer(renderer);
        const Render::Viewport viewport(720, 1280);
        sceneRenderer.Draw(game.scene(), viewport);
        for (auto _ : state) sceneRenderer.Draw(game.scene(), viewport);
        state.counters["textures"] = static_cast<double>(sceneRenderer.CachedTextures());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void BM_DrawGameBoardPageSoftware(benchmark::State& state) { DrawGameBoardPage(state, -1); }
BENCHMARK(BM_DrawGameBoardPageSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawGameBoardPageWithWorldBoardSoftware(benchmark::State& state) {
    DrawGameBoardPage(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DrawGameBoardPageWithWorldBoardSoftware)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The windowed battle page as a player watches it: the real window with SDL's own choice of renderer
// (under xvfb with LIBGL_ALWAYS_SOFTWARE=1, its OpenGL renderer on the software GL driver), world 0's
// battle animating at up to 60 frames a second for six seconds after its quiet opening. Measures the share of one core the
// whole process spends, the GL driver's threads included. Goal: under 25%. Needs a display:
//   xvfb-run -a -s "-screen 0 900x1600x24" env LIBGL_ALWAYS_SOFTWARE=1 \
//       build/release/diceworlds_bench --benchmark_filter=WindowedBattle
void BM_WindowedBattlePageAnimatedSoftwareGl(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1");
        return;
    }
    // As the game's launch does, before the game's threads start.
    Render::Window::LimitSoftwareRasterThreads();
    App::HeadlessGame::Setup setup;
    setup.options.seed = 5;
    App::HeadlessGame game(setup);
    if (!game.LoadConfiguration()) {
        state.SkipWithError("the configuration did not load");
        return;
    }
    auto& app = *game.core().appState;
    auto& user = *game.core().userState;
    user.SetStageCountList({4, 0, 0});
    app.SetFocusedWorld(0);
    if (app.QuestBoardList.empty()) app.GenerateAllBoard();
    app.SetCurrentPage(App::PageType::INGMAE_BOARD);
    game.core().inGameState->StageSetting(0, 4);
    game.core().inGameState->SetupAllModels(user);
    game.Step();
    app.SetCurrentPage(App::PageType::INGAME_BATTLE);
    game.Step(2);

    std::unique_ptr<Render::Window> window;
    try {
        window = std::make_unique<Render::Window>(game.scene());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(1))) SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "unknown renderer");
    // The battle opens with a few quiet seconds; measured from its first moves.
    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < std::chrono::seconds(3);)
        window->RunFrame();
    double cpu = 0, wall = 0;
    int64_t frames = 0;
    const int64_t drawnBefore = window->renderer().FramesDrawn();
    double redrawnShare = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        std::chrono::duration<double> spent{0};
        while (spent.count() < 6.0) {
            window->RunFrame();
            redrawnShare += window->renderer().LastRedrawnShare();
            ++frames;
            spent = std::chrono::steady_clock::now() - wallStart;
        }
        cpu += ProcessCpuSeconds() - cpuStart;
        wall += spent.count();
        state.SetIterationTime(spent.count());
    }
    state.counters["core_percent"] = wall > 0 ? 100 * cpu / wall : 0;
    state.counters["frames_per_second"] = wall > 0 ? static_cast<double>(frames) / wall : 0;
    state.counters["goal_core_percent"] = 25;
    state.counters["drawn_per_second"] =
        wall > 0 ? static_cast<double>(window->renderer().FramesDrawn() - drawnBefore) / wall : 0;
    state.counters["paused"] = window->IsPaused() ? 1 : 0;
    state.counters["redrawn_screen_share"] = frames > 0 ? redrawnShare / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_WindowedBattlePageAnimatedSoftwareGl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
