#pragma once
// The fallback configuration kept in files: the last configuration that loaded, written beside the saves
// (only when it differs from what the fallback would give already, so the bundled configuration never
// causes a write), and the bundled file when nothing was kept or the kept file cannot be read.

#include <filesystem>
#include <optional>

#include "platform/RemoteConfigFallback.h"

namespace Platform {

class FileRemoteConfigFallback : public RemoteConfigFallback {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "last_remote_config.json";

    // keptFile: where the last loaded configuration is kept, empty to keep nothing; bundledFile: the
    // configuration shipped with the game.
    FileRemoteConfigFallback(std::filesystem::path keptFile, std::filesystem::path bundledFile);

    void Keep(const ValueSet& loaded) override;
    std::shared_ptr<RemoteConfigService> Open(Engine::Dispatcher& dispatcher) const override;
    std::string Describe() const override;

private:
    // The values of a configuration file; nothing when it is missing or unreadable.
    static std::optional<ValueSet> Read(const std::filesystem::path& file);
    // The file Open would use now.
    std::optional<std::filesystem::path> Chosen() const;

    std::filesystem::path keptFile;
    std::filesystem::path bundledFile;
};

}  // namespace Platform
