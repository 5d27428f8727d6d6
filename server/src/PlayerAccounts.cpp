#include "PlayerAccounts.h"

#include <utility>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "ServerLog.h"

namespace DiceServer {

namespace {

std::string Hash(const std::string& secret, const std::string& salt) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                      PlayerAccounts::HASH_ROUNDS, EVP_sha256(), sizeof out, out);
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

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
        connection.reset();
        return std::string(e.what());
    }
}

PlayerAccounts::Outcome PlayerAccounts::SignIn(const std::string& player, const std::string& secret) {
    if (secret.size() < MIN_SECRET_BYTES || secret.size() > MAX_SECRET_BYTES) return Outcome::WRONG_SECRET;
    unsigned char saltBytes[16];
    if (RAND_bytes(saltBytes, sizeof saltBytes) != 1) return Outcome::UNAVAILABLE;
    const std::string freshSalt = Hex(std::string(reinterpret_cast<const char*>(saltBytes), sizeof saltBytes));
    const std::string freshHash = Hex(Hash(secret, freshSalt));
    std::string salt;
    std::string stored;
    bool registered = false;
    {
        std::lock_guard lock(mutex);
        if (auto error = Connect()) {
            ServerLog::Line("accounts: " + *error);
            return Outcome::UNAVAILABLE;
        }
        try {
            pqxx::work work(*connection);
            // Registers the id when it is new; either way gives back what the id holds now.
            pqxx::result inserted = work.exec_params(
                "INSERT INTO players (id, salt, secret_hash) VALUES ($1, $2, $3) ON CONFLICT (id) DO NOTHING",
                player, freshSalt, freshHash);
            registered = inserted.affected_rows() == 1;
            pqxx::row row = work.exec_params1("SELECT salt, secret_hash FROM players WHERE id = $1", player);
            salt = row[0].as<std::string>();
            stored = row[1].as<std::string>();
            work.commit();
        } catch (const std::exception& e) {
            if (connection && !connection->is_open()) connection.reset();
            ServerLog::Line(std::string("accounts: ") + e.what());
            return Outcome::UNAVAILABLE;
        }
    }
    if (registered) return Outcome::REGISTERED;
    const std::string given = Hex(Hash(secret, salt));
    if (given.size() == stored.size() && CRYPTO_memcmp(given.data(), stored.data(), given.size()) == 0)
        return Outcome::SIGNED_IN;
    return Outcome::WRONG_SECRET;
}

}  // namespace DiceServer
