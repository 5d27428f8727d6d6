/*
 * Tests an HTTP client that works on raw sockets, in two layers. ParseResponse is first fed canned
 * response texts without a network. The client then talks to CannedServer, a small server on the
 * loopback address with its own thread. Since the client fetches on a worker thread and completes
 * through the scene's dispatcher, the fixture steps a frame loop until the answer arrives on the
 * main thread.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "platform/SocketHttpClient.h"

namespace {

using Platform::HttpResponse;
using Platform::SocketHttpClient;

TEST(SocketHttpClientParseTest, ReadsStatusAndBody) {
    struct Case {
        const char* name;
        // The sized case stops after 5 bytes and drops the "--". The chunked one joins 4 and 5
        // bytes into {"A":"x"}. In the cut chunk, ff announces 255 bytes but 2 arrive, which is an
        // error and not a short body.
        std::string raw;
        int status;
        std::string body;
        // Set where no complete response could be read; status is then 0 and the body empty. A
        // full 404 is not an error.
        bool error;
    } cases[] = {
        {"sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello--", 200, "hello", false},
        {"until closed", "HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\nmissing", 404, "missing", false},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"A\"\r\n5\r\n:\"x\"}\r\n0\r\n\r\n", 200,
         "{\"A\":\"x\"}", false},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhello", 0, "", true},
        {"chunk cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nff\r\nab", 0, "", true},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", 0, "", true},
        {"no header end", "HTTP/1.1 200 OK\r\nContent-Length: 5", 0, "", true},
        {"bad status", "HTTP/1.1 OK\r\n\r\n", 0, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse r = SocketHttpClient::ParseResponse(c.raw);
        EXPECT_EQ(r.IsNetworkError(), c.error) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
}

// Answers each connection with the canned answer of the requested path, then closes it.
class CannedServer {
public:
    // The zeroed address asks for port 0, so the system picks a free port and getsockname reads it
    // back for Url. The thread starts last, when the socket already listens and the port is known.
    explicit CannedServer(std::map<std::string, std::string> answers) : answers(std::move(answers)) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    ~CannedServer() { Stop(); }
    // The shutdown wakes the worker out of accept, whose failure ends Serve, so the join can
    // return. Clearing fd lets the destructor call this again after a test has already stopped the
    // server.
    void Stop() {
        if (fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
            fd = -1;
        }
        if (worker.joinable()) worker.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    void Serve() {
        while (true) {
            const int client = ::accept(fd, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // TCP may deliver the request in pieces, so reading goes on until the blank line that
            // ends the headers, or until the peer closes.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // For "GET /busy HTTP/1.1" the path starts at 4 and the next space is at 9, giving 5
            // characters. A query string stays part of the path, so it belongs in the key of the
            // answers map.
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            auto it = answers.find(path);
            const std::string answer =
                it != answers.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::map<std::string, std::string> answers;
    int fd = -1;
    int port = 0;
    std::thread worker;
};

class SocketHttpClientTest : public ::testing::Test {
protected:
    // Steps frames until the completion has run on the main thread (the worker needs real time).
    std::optional<HttpResponse> GetAndWait(SocketHttpClient& client, const std::string& url) {
        std::optional<HttpResponse> response;
        const auto mainThread = std::this_thread::get_id();
        client.Get(url, [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            response = r;
        });
        // Up to 2000 steps with 2 ms of sleep give at least 4 seconds, longer than the 2-second
        // timeout the tests set, so a timeout would still be reported here.
        for (int i = 0; i < 2000 && !response; ++i) {
            loop.Step();
            if (!response) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return response;
    }

    Engine::Scene scene;
    // Holds on to the scene, so the scene has to be declared first.
    Engine::FrameLoop loop{scene};
};

TEST_F(SocketHttpClientTest, AnswerComesBackOnTheMainThread) {
    CannedServer server({{"/values.json?v=1", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{\"A\":\"x\"}"},
                         {"/busy", "HTTP/1.1 429 Too Many Requests\r\nContent-Length: 0\r\n\r\n"}});
    SocketHttpClient client(scene.dispatcher(), std::chrono::seconds(2));
    auto ok = GetAndWait(client, server.Url("/values.json?v=1"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->IsSuccess()) << ok->error;
    EXPECT_EQ(ok->body, R"({"A":"x"})");

    auto busy = GetAndWait(client, server.Url("/busy"));
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 429);
    // A 429 is a valid HTTP answer: callers see its status and must not take it for a lost
    // connection.
    EXPECT_FALSE(busy->IsNetworkError());
}

TEST_F(SocketHttpClientTest, UnusableAddressesAndClosedPortsAreNetworkErrors) {
    SocketHttpClient client(scene.dispatcher(), std::chrono::seconds(2));
    CannedServer server(std::map<std::string, std::string>{});
    // Starting a server and stopping it yields a port that was just free, where a connection
    // should be refused.
    const std::string closed = server.Url("/values.json");
    server.Stop();
    // In order: two schemes the client does not speak, a missing host, a port that is not a
    // number, and the closed port. Each must still call back, with status 0.
    for (const std::string& url : {std::string("https://example.test/x"), std::string("ftp://example.test"),
                                  std::string("http://"), std::string("http://host:port/"), closed}) {
        SCOPED_TRACE(url);
        auto response = GetAndWait(client, url);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->IsNetworkError());
        EXPECT_EQ(response->status, 0);
    }
}

TEST_F(SocketHttpClientTest, ClientGoneBeforeTheFrameIsHarmless) {
    CannedServer server(std::map<std::string, std::string>{{"/x", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx"}});
    bool done = false;
    {
        // Destroyed right after the request. Its destructor waits for the worker, and the
        // completion sits in the scene's dispatcher, which outlives the client.
        SocketHttpClient client(scene.dispatcher(), std::chrono::seconds(2));
        client.Get(server.Url("/x"), [&](const HttpResponse&) { done = true; });
    }
    // One step is enough because the answer was queued before the client was gone.
    loop.Step();
    EXPECT_TRUE(done) << "the client waited for its worker, whose answer runs on the next frame";
}

}  // namespace
