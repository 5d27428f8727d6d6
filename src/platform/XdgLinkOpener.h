#pragma once
// The desktop link opener: hands an allowed address to xdg-open as its one argument, started directly
// (never through a shell) and not waited for.

#include <string>

#include "platform/LinkOpener.h"

namespace Platform {

class XdgLinkOpener : public LinkOpener {
public:
    // program: looked up on PATH when it holds no '/'.
    explicit XdgLinkOpener(std::string program = "xdg-open");

    // --- Links ---
    bool Open(const std::string& url) override;

private:
    std::string program;
};

}  // namespace Platform
