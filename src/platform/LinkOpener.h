#pragma once
// Opens a web page or a new e-mail outside the game. Only http, https and mailto addresses are
// opened; anything else is refused, so a text from the network can never start a program.

#include <string>

namespace Platform {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // --- Links ---
    // Returns false when the address was refused or could not be handed over.
    virtual bool Open(const std::string& url) = 0;

    // --- Rules ---
    // An http://, https:// or mailto: address (scheme in any case) with something after the scheme and
    // no control characters.
    static bool IsAllowedUrl(const std::string& url);
};

}  // namespace Platform
