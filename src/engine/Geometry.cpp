/*
 * Reads hex colour text into float channels, giving the default white for a wrong length or a bad
 * digit.
 */
#include "engine/Geometry.h"

namespace Engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return {};
    // Alpha starts at 1 and keeps it when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]);
        int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Engine
