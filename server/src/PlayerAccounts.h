#pragma once
// Who may sign in as a player: the first sign-in of a player id keeps a salted PBKDF2 hash of the secret
// it came with; every later sign-in of that id must bring the same secret. Kept in PostgreSQL beside the
// documents, so every server sees the same accounts.

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <pqxx/pqxx>

namespace DiceServer {

class PlayerAccounts {
public:
    static constexpr size_t MIN_SECRET_BYTES = 16;
    static constexpr size_t MAX_SECRET_BYTES = 256;
    static constexpr int HASH_ROUNDS = 60000;

    enum class Outcome { SIGNED_IN, REGISTERED, WRONG_SECRET, UNAVAILABLE };

    explicit PlayerAccounts(std::string url);

    // The player id must already have passed the path checks; the secret's length is checked here.
    Outcome SignIn(const std::string& player, const std::string& secret);

private:
    std::optional<std::string> Connect();
    // (salt, hash) of a registered id, empty strings for an unknown one; nullopt when unreachable.
    std::optional<std::pair<std::string, std::string>> Lookup(const std::string& player);
    // Whether this call registered the id; nullopt when unreachable.
    std::optional<bool> Register(const std::string& player, const std::string& salt, const std::string& hash);

    std::string url;
    std::mutex mutex;
    std::unique_ptr<pqxx::connection> connection;
};

}  // namespace DiceServer
