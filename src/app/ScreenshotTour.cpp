#include "app/ScreenshotTour.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/TutorialHintPlacement.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "render/Screenshot.h"
#include "shell/TutorialPresenter.h"

namespace App {
namespace {

// "VictoryPopup" -> "victory_popup".
std::string FileStem(const std::string& name) {
    std::string stem;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(name[i - 1]))) stem += '_';
        stem += static_cast<char>(std::tolower(c));
    }
    return stem;
}

// Active and fully come in, its motion at rest, so the picture shows the screen and not its motion.
// (At rest, not nearly there: a headless run that jumps over frames sees it on the same frame.)
bool FullyIn(const Engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    auto* motion = object.GetComponent<Render::Motion>();
    return !motion || (motion->IsAtRest() && !motion->IsHidden() && motion->IsInteractive() && motion->Alpha() >= 0.99f);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ScreenshotTour::ScreenshotTour(std::filesystem::path directory, std::vector<Sight> sights)
    : directory(std::move(directory)), sights(std::move(sights)) {}

bool ScreenshotTour::IsRootShown(Engine::Scene& scene, const std::string& rootName) {
    auto* root = scene.Find(rootName);
    if (!root || !FullyIn(*root)) return false;
    // A popup that stays open and shows only its card (the battle results) is seen with its card.
    const auto* card = root->Find("Card");
    return !card || FullyIn(*card);
}

std::optional<std::pair<int32_t, int32_t>> ScreenshotTour::SettledTutorialHint(Engine::Scene& scene) {
    auto* overlay = scene.Find("BoardPage/TutorialOverlay");
    if (!overlay || !FullyIn(*overlay) || !IsRootShown(scene, "BoardPage")) return std::nullopt;
    auto* presenter = overlay->GetComponent<TutorialPresenter>();
    auto* box = overlay->Find("Hint");
    auto* motion = box ? box->GetComponent<Render::Motion>() : nullptr;
    // The box follows a new hint in the frame after it: a picture taken before would show it misplaced.
    auto* placement = overlay->GetComponent<TutorialHintPlacement>();
    if (!presenter || (placement && !placement->IsPlaced()) || (motion && !motion->IsAtRest())) return std::nullopt;
    return presenter->shownHint;
}

std::vector<ScreenshotTour::Sight> ScreenshotTour::DefaultSights() {
    std::vector<Sight> list;
    for (const char* page : {"SplashPage", "StageSelectPage", "BoardPage", "BattlePage", "InventoryPage", "ShopPage"})
        list.push_back({FileStem(page), [name = std::string(page)](Engine::Scene& scene) {
                            return IsRootShown(scene, name);
                        }});
    // The splash page's notice of a configuration that could not be loaded.
    list.push_back({"splash_notice", [](Engine::Scene& scene) {
                        const Engine::GameObject* notice = scene.Root().Find("SplashPage/ConfigNotice");
                        return IsRootShown(scene, "SplashPage") && notice && notice->activeInHierarchy();
                    }});
    // Every hint of the tutorial: "tutorial_03_1.png" is step 3, hint 1.
    for (int32_t step = 0; step < 20; ++step)
        for (int32_t hint = 0; hint < 4; ++hint) {
            char name[32];
            std::snprintf(name, sizeof name, "tutorial_%02d_%d", step, hint);
            list.push_back({name, [step, hint](Engine::Scene& scene) {
                                return SettledTutorialHint(scene) == std::make_pair(step, hint);
                            }});
        }
    return list;
}

std::vector<std::filesystem::path> ScreenshotTour::Look(Engine::Scene& scene) {
    // While a page transition's cover is up, the screen behind it is not what a player sees.
    for (const auto& root : scene.Root().children()) {
        if (!EndsWith(root->name(), "Cover")) continue;
        for (const Engine::GameObject* cover : {root.get(), root->Find("Cover")}) {
            if (!cover || !cover->activeInHierarchy()) continue;
            auto* motion = cover->GetComponent<Render::Motion>();
            if (motion && !motion->IsHidden()) return {};
        }
    }
    std::vector<std::string> due;
    for (const Sight& sight : sights)
        if (!taken.count(sight.name) && sight.isShown(scene)) due.push_back(sight.name);
    // Every popup and the toast, whatever their names: they are the roots named so.
    for (const auto& root : scene.Root().children()) {
        const std::string& name = root->name();
        if (!EndsWith(name, "Popup") && !EndsWith(name, "Toast")) continue;
        const std::string stem = FileStem(name);
        if (!taken.count(stem) && IsRootShown(scene, name)) due.push_back(stem);
    }
    std::vector<std::filesystem::path> written;
    for (const std::string& name : due) {
        taken.insert(name);
        const auto file = directory / (name + ".png");
        if (Render::Screenshot::Capture(scene, file, width, height)) written.push_back(file);
    }
    return written;
}

}  // namespace App
