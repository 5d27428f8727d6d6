/*
 * Builds the settings from the struct's defaults, then the environment, then the command line,
 * which can override the database address but has no option for the key. Options come as name and
 * value pairs, and the first bad one ends the reading with a message in error. The values without
 * a usable default are checked after the loop, since they may come from either source or in any
 * order.
 */
#include "ServerSettings.h"

#include <cstdlib>

#include "TokenSigner.h"

namespace DiceServer {

namespace {

// Accepts digits only, so "-1" and " 80" are refused while "0080" gives 80. At most 12 digits
// means stoll cannot overflow and throw. Both bounds are included.
std::optional<int64_t> Number(const std::string& text, int64_t low, int64_t high) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int64_t value = std::stoll(text);
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

std::string ServerSettings::Usage() {
    return "usage: diceworlds-server --config FILE --pictures FOLDER [--host 127.0.0.1] [--port 8480]\n"
           "         [--database URL] [--token-seconds 86400] [--max-body-bytes 65536]\n"
           "         [--threads 256] [--connections 16]\n"
           "  DICEWORLDS_PG_URL      the PostgreSQL address when --database is not given\n"
           "  DICEWORLDS_SERVER_KEY  the key that signs sign-in tokens (at least 32 bytes; required)\n";
}

std::optional<ServerSettings> ServerSettings::FromCommandLine(const std::vector<std::string>& arguments,
                                                              std::string& error) {
    ServerSettings settings;
    // getenv gives null for an unset variable, which must not be assigned to a string.
    if (const char* url = std::getenv("DICEWORLDS_PG_URL")) settings.databaseUrl = url;
    if (const char* key = std::getenv("DICEWORLDS_SERVER_KEY")) settings.signingKey = key;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Tested before the name is looked at, so a lone "--help" is answered with "--help needs a
        // value".
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // Taken as it stands, even when it looks like an option: "--host --port" sets the host to
        // "--port". Moving i here makes the loop step over the pair.
        const std::string& value = arguments[++i];
        // Writes the error itself, with the allowed range, so the branches below only have to
        // return.
        auto number = [&](int64_t low, int64_t high) -> std::optional<int64_t> {
            auto parsed = Number(value, low, high);
            if (!parsed) error = name + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
            return parsed;
        };
        if (name == "--host") {
            settings.host = value;
        } else if (name == "--port") {
            // 0 is allowed and makes Bind take a free port.
            auto n = number(0, 65535);
            if (!n) return std::nullopt;
            settings.port = static_cast<int>(*n);
        } else if (name == "--database") {
            settings.databaseUrl = value;
        } else if (name == "--config") {
            settings.configFile = value;
        } else if (name == "--pictures") {
            settings.picturesFolder = value;
        } else if (name == "--token-seconds") {
            // At most 90 days, which is 7776000 seconds.
            auto n = number(1, 90LL * 24 * 3600);
            if (!n) return std::nullopt;
            settings.tokenSeconds = *n;
        } else if (name == "--max-body-bytes") {
            auto n = number(1024, 16LL * 1024 * 1024);
            if (!n) return std::nullopt;
            settings.maxBodyBytes = static_cast<size_t>(*n);
        } else if (name == "--threads") {
            auto n = number(1, 4096);
            if (!n) return std::nullopt;
            settings.threads = static_cast<size_t>(*n);
        } else if (name == "--connections") {
            auto n = number(1, 1024);
            if (!n) return std::nullopt;
            settings.connections = static_cast<size_t>(*n);
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    // A chain, so only the first problem found is reported.
    if (settings.databaseUrl.empty()) {
        error = "no database: give --database or set DICEWORLDS_PG_URL";
    } else if (settings.signingKey.size() < TokenSigner::MIN_KEY_BYTES) {
        error = "DICEWORLDS_SERVER_KEY must hold a key of at least " + std::to_string(TokenSigner::MIN_KEY_BYTES) +
                " bytes (for instance: openssl rand -hex 32)";
    } else if (settings.configFile.empty()) {
        error = "no configuration file: give --config";
    } else if (settings.picturesFolder.empty()) {
        error = "no pictures folder: give --pictures";
    }
    // Relies on error being empty on entry: text left in it by the caller would turn good
    // arguments into nullopt.
    if (!error.empty()) return std::nullopt;
    return settings;
}

}  // namespace DiceServer
