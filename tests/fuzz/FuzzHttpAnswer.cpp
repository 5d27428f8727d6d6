// The HTTP answer reader: a server on the loopback answers each request with the input's bytes as they
// stand (status line, headers, chunked or not, then closes), and the game's HTTP client reads it under
// small limits. Whatever the bytes, the answer arrives within the request's deadline and its body is no
// larger than the limit. Redirects are not followed here, so no input can send the client off this
// machine.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "engine/Dispatcher.h"
#include "platform/HttplibHttpClient.h"

namespace {

using namespace std::chrono_literals;

constexpr size_t kMaxBody = 4096;
constexpr auto kRequestTimeout = 2s;

class LoopbackServer {
public:
    LoopbackServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        Fuzz::Expect(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
        Fuzz::Expect(::listen(listener, 16) == 0, "listen");
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    void Answer(std::string bytes) {
        std::lock_guard lock(mutex);
        answer = std::move(bytes);
    }
    int Port() const { return port; }

private:
    void Serve() {
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) continue;
            // The request up to its blank line, or whatever came within a moment.
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd wait{connection, POLLIN, 0};
                if (::poll(&wait, 1, 500) <= 0) break;
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            std::string bytes;
            {
                std::lock_guard lock(mutex);
                bytes = answer;
            }
            for (size_t sent = 0; sent < bytes.size();) {
                const ssize_t wrote = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0) break;
                sent += static_cast<size_t>(wrote);
            }
            ::shutdown(connection, SHUT_WR);
            ::close(connection);
        }
    }

    int listener = -1;
    int port = 0;
    std::mutex mutex;
    std::string answer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LoopbackServer server;
    static Engine::Dispatcher dispatcher;
    static Platform::HttplibHttpClient client(dispatcher, [] {
        Platform::HttplibHttpClient::Limits limits;
        limits.connectTimeout = 1s;
        limits.requestTimeout = kRequestTimeout;
        limits.maxBodyBytes = kMaxBody;
        limits.maxRedirects = 0;
        return limits;
    }());

    server.Answer(Fuzz::Text(data, size));
    std::optional<Platform::HttpResponse> response;
    const auto asked = std::chrono::steady_clock::now();
    client.Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/answer",
               [&](const Platform::HttpResponse& answer) { response = answer; });
    while (!response) {
        dispatcher.Drain();
        if (response) break;
        Fuzz::Expect(std::chrono::steady_clock::now() - asked < kRequestTimeout + 3s, "no answer past the request's deadline");
        std::this_thread::sleep_for(100us);
    }
    Fuzz::Expect(response->body.size() <= kMaxBody, "a body larger than the limit was delivered");
    Fuzz::Expect(response->IsNetworkError() == (response->status == 0), "an answer is both a status and an error");
    return 0;
}
