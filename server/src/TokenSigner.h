#pragma once
// Sign-in tokens: "v1.<player, base64url>.<expiry, Unix seconds>.<HMAC-SHA256, base64url>", signed with
// the server's key. A token names its player and its end; nothing is kept on the server, so any server
// holding the same key accepts it. The key comes from the settings and is never built in.

#include <cstdint>
#include <optional>
#include <string>

namespace DiceServer {

class TokenSigner {
public:
    // Keys shorter than this are refused when the server starts.
    static constexpr size_t MIN_KEY_BYTES = 32;

    explicit TokenSigner(std::string key);

    std::string Issue(const std::string& player, int64_t expiresAt) const;
    // The player of a token that is well formed, signed with this key and not expired at now.
    std::optional<std::string> Verify(const std::string& token, int64_t now) const;

private:
    std::string Mac(const std::string& message) const;

    std::string key;
};

}  // namespace DiceServer
