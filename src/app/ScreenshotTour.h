#pragma once
// Writes a picture of each screen the first time it is reached in a run (--screenshot DIR): the pages
// (splash, stage select, board, battle), the popups (victory, defeat, heart, settings ...) and the tip
// toast, named after what they show ("board_page.png", "victory_popup.png"). Watched once per frame.

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace App {

class ScreenshotTour {
public:
    // A screen worth a picture: its file name and when it is on show.
    struct Sight {
        std::string name;
        std::function<bool(Engine::Scene&)> isShown;
    };

    explicit ScreenshotTour(std::filesystem::path directory, std::vector<Sight> sights = DefaultSights());

    // --- Watching ---
    // Takes the pictures of the sights shown now that have none yet; returns the files written.
    std::vector<std::filesystem::path> Look(Engine::Scene& scene);
    const std::set<std::string>& Taken() const { return taken; }
    // The window size the pictures show (--screenshot-size).
    int width = 720;
    int height = 1280;

    // The pages from AppState, the popups and the toast from their root objects' motions.
    static std::vector<Sight> DefaultSights();
    // Whether the root object of that name is there, active and fully come in by its motion, with its
    // card when it has one.
    static bool IsRootShown(Engine::Scene& scene, const std::string& rootName);
    // The tutorial's hint on show, once the overlay has faded in and the hint box has stopped moving;
    // none otherwise.
    static std::optional<std::pair<int32_t, int32_t>> SettledTutorialHint(Engine::Scene& scene);

private:
    std::filesystem::path directory;
    std::vector<Sight> sights;
    std::set<std::string> taken;
};

}  // namespace App
