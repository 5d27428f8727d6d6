/*
 * Judges an address by its scheme, the text before the first colon, which is lowercased and
 * compared with a short fixed list.
 */
#include "platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

namespace Platform {

bool LinkOpener::IsAllowedUrl(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string rest = url.substr(colon + 1);
    const bool controls = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (controls) return false;
    if (scheme == "mailto") return !rest.empty();
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.rfind("//", 0) == 0;
    return false;
}

}  // namespace Platform
