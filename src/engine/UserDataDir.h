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

// Where the bundled content is found: $DICEWORLDS_CONTENT_DIR, else the installed content relative to the
// running program (../share/diceworlds/content from its folder), else the content/ of the source tree the
// build was configured with, else ./content.
class ContentDir {
public:
    static constexpr const char* INSTALLED_RELATIVE_PATH = "../share/diceworlds/content";

    static std::filesystem::path Resolve();
};

}  // namespace Engine
