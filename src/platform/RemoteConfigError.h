#pragma once
// A remote value that could not be read as its user needs it: missing, not JSON, or not of the expected
// shape. The message names the key and what was wrong; the fetch step of start-up logs it and starts
// again, and a reader during play hands it to the frame loop, which logs it.

#include <stdexcept>
#include <string>

namespace Mirel_Utils {

class RemoteConfigError : public std::runtime_error {
public:
    RemoteConfigError(std::string key, const std::string& message)
        : std::runtime_error(message), remoteKey(std::move(key)) {}

    const std::string& key() const { return remoteKey; }

private:
    std::string remoteKey;
};

}  // namespace Mirel_Utils
