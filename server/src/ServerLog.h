#pragma once
// The server's log: one line at a time on standard output, stamped with the UTC time.

#include <string>

namespace DiceServer {

class ServerLog {
public:
    static void Line(const std::string& text);
};

}  // namespace DiceServer
