#pragma once
// Puts the platform services into a scene: the embedded defaults of a fresh machine (bundled remote
// configuration, device clock, silent audio, preferences, saves and accounts in the user data folder),
// or the remote forms the command line names (a configuration URL, a server-time endpoint). The launch
// options themselves are kept among the services, for the scene's settings (the time endpoint).

#include <filesystem>

#include "app/LaunchOptions.h"

namespace Engine {
class Scene;
}

namespace App {

class GameServices {
public:
    // dataDir: the resolved user data folder, empty to keep saves and accounts in memory; contentDir: the
    // bundled content.
    static void Install(Engine::Scene& scene, const LaunchOptions& options, const std::filesystem::path& dataDir,
                        const std::filesystem::path& contentDir);
    static bool IsHttpUrl(const std::string& text);
};

}  // namespace App
