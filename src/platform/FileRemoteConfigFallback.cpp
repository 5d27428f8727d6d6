/*
 * Keeps a copy of the last configuration that loaded and picks what to serve when a fallback is
 * needed: the kept file if it parses, otherwise the bundled one. Keep(), Open() and Describe() all
 * go through Chosen(), which reads the files anew at each call, so the answer follows what is on
 * disk at that moment.
 */
#include "platform/FileRemoteConfigFallback.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/EmbeddedRemoteConfigService.h"

namespace Platform {

FileRemoteConfigFallback::FileRemoteConfigFallback(std::filesystem::path kept, std::filesystem::path bundled)
    : keptFile(std::move(kept)), bundledFile(std::move(bundled)) {}

std::optional<RemoteConfigFallback::ValueSet> FileRemoteConfigFallback::Read(const std::filesystem::path& file) {
    // An empty path means there is no such file. That and a file that cannot be opened pass
    // silently; only content that fails to parse is logged.
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto set = RemoteConfigValue::ParseSet(text.str(), error);
    if (!set) Engine::Log::Warning("[FileRemoteConfigFallback] " + file.string() + " is unusable: " + error);
    return set;
}

std::optional<std::filesystem::path> FileRemoteConfigFallback::Chosen() const {
    if (Read(keptFile)) return keptFile;
    if (Read(bundledFile)) return bundledFile;
    return std::nullopt;
}

void FileRemoteConfigFallback::Keep(const ValueSet& loaded) {
    if (keptFile.empty()) return;
    const auto current = Chosen();
    // Nothing is written when the loaded values equal those already served, even if they come from
    // the bundled file and no kept file exists.
    if (current && Read(*current) == loaded) return;

    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : loaded) {
        if (value.HasValue()) document[key] = value.StringValue();
    }
    std::error_code ec;
    // The result is not tested here: if the folder is missing, opening the temporary file fails
    // and is reported below.
    std::filesystem::create_directories(keptFile.parent_path(), ec);
    const auto temp = std::filesystem::path(keptFile.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << document.dump();
        // Flushing first brings buffered write errors into the stream state before it is tested.
        out.flush();
        if (!out) {
            Engine::Log::Warning("[FileRemoteConfigFallback] cannot keep the configuration in " + temp.string());
            // Closed before removal, since Windows does not delete a file that is still open this
            // way.
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // Renamed over the kept file only once written in full, so a failed write never spoils the last one.
    std::filesystem::rename(temp, keptFile, ec);
    if (ec) {
        Engine::Log::Warning("[FileRemoteConfigFallback] cannot keep the configuration in " + keptFile.string() +
                             ": " + ec.message());
        std::filesystem::remove(temp, ec);
    }
}

// The returned service has loaded nothing yet; its values need a Fetch() and an Activate(). The
// result is null when neither file is usable.
std::shared_ptr<RemoteConfigService> FileRemoteConfigFallback::Open(Engine::Dispatcher& dispatcher) const {
    const auto file = Chosen();
    if (!file) return nullptr;
    return std::make_shared<EmbeddedRemoteConfigService>(*file, dispatcher);
}

std::string FileRemoteConfigFallback::Describe() const {
    const auto file = Chosen();
    if (!file) return "no configuration";
    return (*file == keptFile ? "the last configuration that loaded (" : "the bundled configuration (") +
           file->string() + ")";
}

}  // namespace Platform
