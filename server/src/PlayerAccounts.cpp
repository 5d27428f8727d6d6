/*
 * Registers a player id at its first sign-in and checks later ones against the salted hash stored
 * then. SignIn looks the id up, inserts it when unknown, and otherwise hashes the given secret
 * with the stored salt. Lookup and Register each take the mutex, because they share one
 * connection, which Connect reopens when needed. The hashing runs outside the lock, so its many
 * rounds do not hold up the database work of other sign-ins.
 */
#include "PlayerAccounts.h"

#include <utility>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "ServerLog.h"

namespace DiceServer {

namespace {

// The salt goes in as its stored hex text, 32 characters for 16 random bytes, not as raw bytes.
// Changing that form, the rounds or the output size would make the stored hashes stop matching.
std::string Hash(const std::string& secret, const std::string& salt) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                      PlayerAccounts::HASH_ROUNDS, EVP_sha256(), sizeof out, out);
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

// Writes the high half of a byte first, so 0xAF becomes "af". This lets binary values fit the
// table's text columns.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace

PlayerAccounts::PlayerAccounts(std::string url) : url(std::move(url)) {}

// The caller must hold the mutex. Returns the error text, or nullopt when the connection is
// usable.
std::optional<std::string> PlayerAccounts::Connect() {
    if (connection && connection->is_open()) return std::nullopt;
    try {
        connection = std::make_unique<pqxx::connection>(url);
        pqxx::work work(*connection);
        work.exec("CREATE TABLE IF NOT EXISTS players (id text PRIMARY KEY, salt text NOT NULL,"
                  " secret_hash text NOT NULL, created_at timestamptz NOT NULL DEFAULT now())");
        work.commit();
        return std::nullopt;
    } catch (const std::exception& e) {
        // Drops the connection even if only the table creation failed. Left open, it would pass
        // the test at the top next time and the table would not be tried again.
        connection.reset();
        return std::string(e.what());
    }
}

PlayerAccounts::Outcome PlayerAccounts::SignIn(const std::string& player, const std::string& secret) {
    if (secret.size() < MIN_SECRET_BYTES || secret.size() > MAX_SECRET_BYTES) return Outcome::WRONG_SECRET;
    auto stored = Lookup(player);
    if (!stored) return Outcome::UNAVAILABLE;
    // An empty salt marks an unknown id; a registered one has 32 characters.
    if (stored->first.empty()) {
        unsigned char saltBytes[16];
        if (RAND_bytes(saltBytes, sizeof saltBytes) != 1) return Outcome::UNAVAILABLE;
        const std::string salt = Hex(std::string(reinterpret_cast<const char*>(saltBytes), sizeof saltBytes));
        auto registered = Register(player, salt, Hex(Hash(secret, salt)));
        if (!registered) return Outcome::UNAVAILABLE;
        if (*registered) return Outcome::REGISTERED;
        // Another sign-in registered the id first: the secret must be that one.
        stored = Lookup(player);
        if (!stored || stored->first.empty()) return Outcome::UNAVAILABLE;
    }
    const std::string given = Hex(Hash(secret, stored->first));
    const std::string& expected = stored->second;
    // CRYPTO_memcmp takes the same time wherever the bytes differ. It reads the same length from
    // both, so the sizes are compared first.
    if (given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0)
        return Outcome::SIGNED_IN;
    return Outcome::WRONG_SECRET;
}

std::optional<std::pair<std::string, std::string>> PlayerAccounts::Lookup(const std::string& player) {
    std::lock_guard lock(mutex);
    if (auto error = Connect()) {
        ServerLog::Line("accounts: " + *error);
        return std::nullopt;
    }
    try {
        pqxx::work work(*connection);
        pqxx::result rows = work.exec_params("SELECT salt, secret_hash FROM players WHERE id = $1", player);
        work.commit();
        if (rows.empty()) return std::pair<std::string, std::string>();
        return std::pair(rows[0][0].as<std::string>(), rows[0][1].as<std::string>());
    } catch (const std::exception& e) {
        // Drops only a closed connection, for the next call to reopen; after a failed query on an
        // open one it is kept.
        if (connection && !connection->is_open()) connection.reset();
        ServerLog::Line(std::string("accounts: ") + e.what());
        return std::nullopt;
    }
}

std::optional<bool> PlayerAccounts::Register(const std::string& player, const std::string& salt,
                                             const std::string& hash) {
    std::lock_guard lock(mutex);
    if (auto error = Connect()) {
        ServerLog::Line("accounts: " + *error);
        return std::nullopt;
    }
    try {
        pqxx::work work(*connection);
        pqxx::result inserted = work.exec_params(
            "INSERT INTO players (id, salt, secret_hash) VALUES ($1, $2, $3) ON CONFLICT (id) DO NOTHING", player,
            salt, hash);
        work.commit();
        // The conflict clause turns a lost race into 0 rows instead of an error: true for the call
        // that inserted the id, false for the other.
        return inserted.affected_rows() == 1;
    } catch (const std::exception& e) {
        if (connection && !connection->is_open()) connection.reset();
        ServerLog::Line(std::string("accounts: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace DiceServer
