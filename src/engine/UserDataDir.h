#pragma once
// Where the player's files live (saves, preferences, analytics, logs): the --data-dir option when given,
// else $XDG_DATA_HOME/diceworlds (an empty variable counts as unset), else ~/.local/share/diceworlds.
// Resolving never creates the folder; writers create it on their first write.

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class UserDataDir {
public:
    static std::filesystem::path Resolve(const std::optional<std::string>& commandLineDir);
    // Creates the folder (and parents) if missing; returns false and logs when it cannot.
    static bool Ensure(const std::filesystem::path& dir);
};

// Where the bundled content (content/ of the source tree) is found: $DICEWORLDS_CONTENT_DIR, else the
// folder the build was configured with, else ./content.
class ContentDir {
public:
    static std::filesystem::path Resolve();
};

}  // namespace Engine
