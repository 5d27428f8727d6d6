// diceworlds-server: the game's configuration, clock, pictures and saved documents for many players.
// SIGTERM or SIGINT stops it: it takes no new request, finishes those under way, and exits.

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "GameServer.h"
#include "ServerLog.h"
#include "ServerSettings.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(DiceServer::ServerSettings::Usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    auto settings = DiceServer::ServerSettings::FromCommandLine(arguments, error);
    if (!settings) {
        std::fprintf(stderr, "diceworlds-server: %s\n%s", error.c_str(), DiceServer::ServerSettings::Usage().c_str());
        return 2;
    }
    // The stop signals go to one thread that waits for them; every thread started from here inherits
    // the mask, so none is interrupted in the middle of a request.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    DiceServer::GameServer server(*settings);
    if (auto failure = server.Bind()) {
        std::fprintf(stderr, "diceworlds-server: %s\n", failure->c_str());
        return 1;
    }
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        DiceServer::ServerLog::Line(std::string("stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM") +
                                    ": finishing the requests under way");
        server.Stop();
    });
    server.Run();
    // Run() also ends when listening fails; the waiting thread is then woken by a signal of our own.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    DiceServer::ServerLog::Line("stopped");
    return 0;
}
