/*
 * Issues and checks tokens of four parts joined by dots: "v1", the player id, the expiry in
 * decimal seconds, and an HMAC-SHA256 over the first three; the id and the MAC are in base64url.
 * Verify recomputes the MAC and compares it before it reads the expiry or the id. No token is
 * stored, so one stays valid until its expiry as long as the key stays the same.
 */
#include "TokenSigner.h"

#include <utility>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace DiceServer {

namespace {

constexpr const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Emits six bits at a time, without "=" padding. "M" is 01001101: 010011 gives "T", and the last
// 01, filled up to 010000, gives "Q".
std::string Base64Url(const std::string& bytes) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += ALPHABET[(buffer >> bits) & 0x3F];
        }
    }
    if (bits > 0) out += ALPHABET[(buffer << (6 - bits)) & 0x3F];
    return out;
}

std::optional<std::string> FromBase64Url(const std::string& text) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        // The length of 64 leaves out the string's closing zero, so a zero byte in the text is
        // refused like any other foreign character.
        const char* at = std::char_traits<char>::find(ALPHABET, 64, c);
        if (at == nullptr) return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(at - ALPHABET);
        bits += 6;
        // Bits left over at the end are dropped: "TQ" carries 12, which make one byte and 4 unused
        // bits.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// Keeps empty parts, so "a..b" gives three and an empty text gives one. The count in Verify is
// therefore exact.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

TokenSigner::TokenSigner(std::string key) : key(std::move(key)) {}

std::string TokenSigner::Mac(const std::string& message) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string TokenSigner::Issue(const std::string& player, int64_t expiresAt) const {
    // Base64url has no dot, so an id such as "a.b" cannot add a part to the token.
    std::string body = "v1." + Base64Url(player) + "." + std::to_string(expiresAt);
    return body + "." + Base64Url(Mac(body));
}

std::optional<std::string> TokenSigner::Verify(const std::string& token, int64_t now) const {
    // Bounds the work done on a token before it is split or hashed.
    if (token.size() > 1024) return std::nullopt;
    auto parts = Split(token, '.');
    if (parts.size() != 4 || parts[0] != "v1") return std::nullopt;
    const std::string body = parts[0] + "." + parts[1] + "." + parts[2];
    auto mac = FromBase64Url(parts[3]);
    const std::string expected = Mac(body);
    if (!mac || mac->size() != expected.size() || CRYPTO_memcmp(mac->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    // Only a signed token gets this far, so its numbers are the server's own.
    if (parts[2].empty() || parts[2].size() > 18 || parts[2].find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // The expiry second itself is already too late: a token for 1000 passes at 999 and fails at
    // 1000. The 18-digit limit above keeps stoll within range.
    if (std::stoll(parts[2]) <= now) return std::nullopt;
    return FromBase64Url(parts[1]);
}

}  // namespace DiceServer
