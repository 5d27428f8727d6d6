#pragma once
// How a server runs: read from the command line, with the database address and the signing key also
// taken from the environment (DICEWORLDS_PG_URL, DICEWORLDS_SERVER_KEY) so that neither needs to
// appear in a process listing. There is no built-in key: a server without one does not start.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace DiceServer {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8480;
    std::string databaseUrl;
    std::string signingKey;
    std::filesystem::path configFile;
    std::filesystem::path picturesFolder;
    int64_t tokenSeconds = 24 * 3600;
    // Requests with a larger body are answered 413 before any of it is used.
    size_t maxBodyBytes = 64 * 1024;
    size_t threads = 256;
    size_t connections = 16;
    int configCheckMillis = 1000;

    // nullopt and the settings, or the reason they are unusable (and the usage) in error.
    static std::optional<ServerSettings> FromCommandLine(const std::vector<std::string>& arguments,
                                                         std::string& error);
    static std::string Usage();
};

}  // namespace DiceServer
