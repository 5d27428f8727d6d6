/*
 * Starts the opener program with a permitted address as its single argument and reports whether it
 * started, not whether the page opened.
 */
#include "platform/XdgLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace Platform {

XdgLinkOpener::XdgLinkOpener(std::string program) : program(std::move(program)) {}

bool XdgLinkOpener::Open(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Engine::Log::Warning("[Link] refused to open " + url);
        return false;
    }
    // argv wants writable, null-terminated strings, so both are copied into buffers that outlive
    // the spawn call.
    std::vector<char> name(program.begin(), program.end());
    name.push_back('\0');
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {name.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno, hence
    // strerror(failed) below.
    const int failed = ::posix_spawnp(&pid, name.data(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Engine::Log::Warning("[Link] cannot start " + program + ": " + std::strerror(failed));
        return false;
    }
    // The opener returns at once; a detached reaper keeps it from lingering as a zombie.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace Platform
