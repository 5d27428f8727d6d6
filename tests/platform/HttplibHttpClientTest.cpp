/*
 * Runs HttplibHttpClient over real loopback sockets and checks what reaches its completion: a
 * status with a body, or a network error. One helper server replays canned raw bytes, broken ones
 * included, and another runs httplib routes, over TLS when it is given a certificate. A request
 * leaves through Get and its answer returns through the scene's dispatcher, so the test thread has
 * to step the frame loop before a completion can run. Tests start from the same short limits and
 * loosen single fields where a case needs more room.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <httplib.h>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "platform/HttplibHttpClient.h"

namespace {

using Platform::HttplibHttpClient;
using Platform::HttpResponse;
using namespace std::chrono_literals;

// Answers each connection with the canned raw answer of the requested path, then closes it. With a drip
// interval, the answer goes out one byte at a time.
class CannedServer {
public:
    // The port stays 0 in the zeroed address, so the kernel picks a free one and getsockname reads
    // it back for Url. The socket already listens when the constructor returns, so a client that
    // connects early just waits in the backlog.
    explicit CannedServer(std::map<std::string, std::string> answers,
                          std::chrono::milliseconds drip = std::chrono::milliseconds(0))
        : answers(std::move(answers)), drip(drip) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // Started last, because Serve uses the listening socket and the answers right away.
        worker = std::thread([this] { Serve(); });
    }
    ~CannedServer() { Stop(); }
    // May run twice, as when a test calls it before the destructor does: the fd of -1 and the
    // joinable check make the second run do nothing. The lock is given up before the join, since a
    // dripping Serve needs the mutex to finish.
    void Stop() {
        {
            // Setting the flag under the mutex keeps the drip wait from testing it, missing the
            // notification and sleeping on.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        woken.notify_all();
        // A worker blocked in accept is woken by the shutdown. Its accept then fails, which is how
        // Serve leaves its loop.
        if (fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
            fd = -1;
        }
        if (worker.joinable()) worker.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    // Handles one connection at a time on the worker thread, so a second client waits until the
    // first answer is out or broken off.
    void Serve() {
        while (true) {
            const int client = ::accept(fd, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // TCP may deliver the header in pieces, so it reads on until the blank line. A client
            // that hangs up early ends the loop too.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // For "GET /busy HTTP/1.1" the first space is at 3, so start is 4; the next is at 9,
            // so five characters give "/busy". A query string counts as part of the path and has
            // to be in the map key. Without any space, npos + 1 wraps to 0 and the whole text is
            // looked up.
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            auto it = answers.find(path);
            const std::string answer =
                it != answers.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            if (drip.count() == 0) {
                ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            } else {
                // Held while bytes are sent, but wait_for releases it during each pause, which is
                // when Stop can set the flag.
                std::unique_lock lock(mutex);
                for (size_t i = 0; i < answer.size() && !stopping; ++i) {
                    // MSG_NOSIGNAL turns a client that has hung up into a failed send; a SIGPIPE
                    // would end the whole test process. The failure also ends the drip.
                    if (::send(client, answer.data() + i, 1, MSG_NOSIGNAL) != 1) break;
                    woken.wait_for(lock, drip, [this] { return stopping; });
                }
            }
            ::close(client);
        }
    }

    std::map<std::string, std::string> answers;
    std::chrono::milliseconds drip;
    std::mutex mutex;
    std::condition_variable woken;
    // Guarded by mutex; it is both the loop condition of the drip and the predicate of its wait.
    bool stopping = false;
    // -1 once Stop has closed the socket.
    int fd = -1;
    int port = 0;
    std::thread worker;
};

// A real httplib server on this machine (https when given a certificate and key), with the routes the
// test adds before Start.
class LocalServer {
public:
    LocalServer() : server(std::make_unique<httplib::Server>()) {}
    // An SSLServer is a Server, so routes, Start and the destructor work the same for both
    // schemes.
    LocalServer(const std::string& certificate, const std::string& key)
        : server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), scheme("https") {}
    // The flag is raised before the server is stopped: the listening thread returns only after its
    // handlers have finished, and one of them may be sleeping in Pause.
    ~LocalServer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        woken.notify_all();
        server->stop();
        if (worker.joinable()) worker.join();
    }
    httplib::Server& routes() { return *server; }
    // Binding happens on the calling thread, so the port is known and Url is valid once this
    // returns. It also waits until the server runs, so that a later stop() finds something to
    // stop.
    void Start() {
        port = server->bind_to_any_port("127.0.0.1");
        worker = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) std::this_thread::sleep_for(1ms);
    }
    std::string Url(const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port) + path;
    }
    // Waits the given while, or less when the server is being stopped; false once it is.
    bool Pause(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex);
        // wait_for returns the predicate's value: false after the full wait, which makes Pause
        // true, and true when stopping, which makes it false.
        return !woken.wait_for(lock, duration, [this] { return stopping; });
    }

private:
    std::unique_ptr<httplib::Server> server;
    std::string scheme = "http";
    std::thread worker;
    int port = 0;
    std::mutex mutex;
    std::condition_variable woken;
    bool stopping = false;
};

// A throwaway self-signed certificate for 127.0.0.1 and its key, written to a fresh temporary folder
// that goes with the object.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() {
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() / ("diceworlds-tls-" + std::to_string(seed()));
        std::filesystem::create_directories(folder);
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        // X.509 versions count from zero, so 2 means version 3, the one that allows the extensions
        // added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour from now, so the handshake falls well inside the
        // period.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // The name belongs to the certificate and is not freed here. Using it as the issuer as
        // well is what makes the certificate self-issued.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is passed as both issuer and subject, matching the name set above.
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The tests connect by IP address, which is matched against an IP entry among the
        // alternative names. CA:TRUE lets the certificate stand as its own authority when a client
        // gets it as caFile.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // X509_add_ext stores a copy, so the extension made here still has to be freed; -1
            // appends it.
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // The signature covers the fields and extensions, so signing has to follow all of them.
        X509_sign(cert, key, EVP_sha256());
        if (FILE* out = std::fopen(CertificateFile().c_str(), "w")) {
            PEM_write_X509(out, cert);
            std::fclose(out);
        }
        // No cipher is given, so the key is written unencrypted and the server can load it without
        // a password.
        if (FILE* out = std::fopen(KeyFile().c_str(), "w")) {
            PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(out);
        }
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~SelfSignedCertificate() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string CertificateFile() const { return (folder / "cert.pem").string(); }
    std::string KeyFile() const { return (folder / "key.pem").string(); }

private:
    std::filesystem::path folder;
};

// The body limit is 1 << 20 = 1048576 bytes. The 1.5 s for a whole request lets a timeout show
// quickly, against servers that would need a minute.
HttplibHttpClient::Limits ShortLimits() {
    HttplibHttpClient::Limits limits;
    limits.connectTimeout = 2s;
    limits.requestTimeout = 1500ms;
    limits.maxBodyBytes = size_t{1} << 20;
    return limits;
}

class HttplibHttpClientTest : public ::testing::Test {
protected:
    // Steps frames until the completion has run on the main thread; the worker needs real time, so the
    // wait is bounded by the clock, far beyond any deadline the tests set.
    std::optional<HttpResponse> GetAndWait(HttplibHttpClient& client, const std::string& url) {
        // Still empty after the 30 s bound, which is why callers assert on the result before
        // reading it.
        std::optional<HttpResponse> response;
        const auto mainThread = std::this_thread::get_id();
        // The completion only fills the local variable; it runs inside loop.Step(), and the thread
        // check fails if it is ever called straight from a worker.
        client.Get(url, [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            response = r;
        });
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (!response && std::chrono::steady_clock::now() < giveUp) {
            loop.Step();
            if (!response) std::this_thread::sleep_for(2ms);
        }
        return response;
    }

    // Declared before the loop, which is built on it, so it is also destroyed after it.
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
};

// A 429 is still an answer: the server was reached, so the status is passed on and it does not
// count as a network error.
TEST_F(HttplibHttpClientTest, AnswerComesBackOnTheMainThread) {
    CannedServer server({{"/values.json?v=1", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{\"A\":\"x\"}"},
                         {"/busy", "HTTP/1.1 429 Too Many Requests\r\nContent-Length: 0\r\n\r\n"}});
    HttplibHttpClient client(scene.dispatcher(), ShortLimits());
    auto ok = GetAndWait(client, server.Url("/values.json?v=1"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->IsSuccess()) << ok->error;
    EXPECT_EQ(ok->body, R"({"A":"x"})");

    auto busy = GetAndWait(client, server.Url("/busy"));
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 429);
    EXPECT_FALSE(busy->IsNetworkError());
}

// Length, chunks or the closing connection decide where a body ends. "sized" announces 5 bytes, so
// "hello--" yields "hello"; "chunked" joins pieces of 4 and 5 bytes. "cut short" promises 50 bytes
// and sends 5, and "chunk cut short" promises 0xff = 255 and sends 2: such a part is not handed
// out, so a broken answer has status 0 and an empty body. The "huge length" exceeds what 64 bits
// can hold.
TEST_F(HttplibHttpClientTest, ReadsWellFormedAnswersAndRefusesBrokenOnes) {
    struct Case {
        const char* name;
        std::string raw;
        int status;
        std::string body;
        bool error;
    } cases[] = {
        {"sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello--", 200, "hello", false},
        {"until closed", "HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\nmissing", 404, "missing", false},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"A\"\r\n5\r\n:\"x\"}\r\n0\r\n\r\n", 200,
         "{\"A\":\"x\"}", false},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhello", 0, "", true},
        {"chunk cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nff\r\nab", 0, "", true},
        {"negative chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-6\r\nabcdef\r\n0\r\n\r\n", 0, "",
         true},
        {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nabc", 0, "", true},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", 0, "", true},
        {"no header end", "HTTP/1.1 200 OK\r\nContent-Length: 5", 0, "", true},
        {"bad status", "HTTP/1.1 OK\r\n\r\n", 0, "", true},
        // Numbers that are no HTTP status (found by fuzzing): 0 would pass for "no answer" without a reason.
        {"status 000", "HTTP/1.1 000 OK\r\nContent-Length: 2\r\n\r\n{}", 0, "", true},
        {"status 99", "HTTP/1.1 99 Low\r\nContent-Length: 2\r\n\r\n{}", 0, "", true},
        {"status 600", "HTTP/1.1 600 High\r\nContent-Length: 2\r\n\r\n{}", 0, "", true},
    };
    HttplibHttpClient client(scene.dispatcher(), ShortLimits());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own server and port while the client is shared, so a broken answer
        // must not spoil the request after it.
        CannedServer server({{"/x", c.raw}});
        auto r = GetAndWait(client, server.Url("/x"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->IsNetworkError(), c.error) << r->error;
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body, c.body);
    }
}

TEST_F(HttplibHttpClientTest, UnusableAddressesAndRefusedConnectionsAreNetworkErrors) {
    HttplibHttpClient client(scene.dispatcher(), ShortLimits());
    CannedServer server(std::map<std::string, std::string>{});
    // Stop closes the socket, so this address is well formed but nobody listens there any more.
    // The other addresses below fail on their form: a foreign scheme, no host, a port that is no
    // number, no scheme at all.
    const std::string refused = server.Url("/values.json");
    server.Stop();
    for (const std::string& url : {std::string("ftp://example.test"), std::string("http://"),
                                  std::string("http://host:port/"), std::string("values.json"), refused}) {
        SCOPED_TRACE(url);
        auto response = GetAndWait(client, url);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->IsNetworkError());
        EXPECT_EQ(response->status, 0);
    }
}

TEST_F(HttplibHttpClientTest, RedirectsAreFollowedUpToALimit) {
    LocalServer server;
    server.routes().Get("/old", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/middle/step"); });
    // The relative target is resolved against /middle/, so "../final?x=1" becomes /final?x=1. The
    // "arrived 1" expected below shows that the query survived both hops.
    server.routes().Get("/middle/step", [](const httplib::Request&, httplib::Response& r) {
        r.set_redirect("../final?x=1", 307);
    });
    server.routes().Get("/final", [](const httplib::Request& q, httplib::Response& r) {
        r.set_content("arrived " + q.get_param_value("x"), "text/plain");
    });
    // Redirects to itself without end, so only the client's own limit can finish the request.
    server.routes().Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    server.Start();
    HttplibHttpClient client(scene.dispatcher(), ShortLimits());

    auto followed = GetAndWait(client, server.Url("/old"));
    ASSERT_TRUE(followed);
    EXPECT_TRUE(followed->IsSuccess()) << followed->error;
    EXPECT_EQ(followed->body, "arrived 1");

    auto looping = GetAndWait(client, server.Url("/loop"));
    ASSERT_TRUE(looping);
    EXPECT_TRUE(looping->IsNetworkError());
    EXPECT_NE(looping->error.find("redirects"), std::string::npos) << looping->error;
}

TEST_F(HttplibHttpClientTest, HttpsWorksWithATrustedCertificateAndFailsWithAnUnknownOne) {
    SelfSignedCertificate certificate;
    LocalServer server(certificate.CertificateFile(), certificate.KeyFile());
    server.routes().Get("/time", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"timestamp":1700000000})", "application/json");
    });
    server.Start();

    // Both clients call the same server; the caFile is the only difference between them, so it
    // alone decides the outcome.
    auto trusting = ShortLimits();
    trusting.caFile = certificate.CertificateFile();
    HttplibHttpClient trusted(scene.dispatcher(), trusting);
    auto ok = GetAndWait(trusted, server.Url("/time"));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->IsSuccess()) << ok->error;
    EXPECT_EQ(ok->body, R"({"timestamp":1700000000})");

    HttplibHttpClient systemTrust(scene.dispatcher(), ShortLimits());
    auto refused = GetAndWait(systemTrust, server.Url("/time"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->IsNetworkError()) << "a certificate nobody vouches for is not accepted";
    EXPECT_EQ(refused->body, "");
}

// A server that would take a minute to finish: one byte a second in the body, or in the status line.
TEST_F(HttplibHttpClientTest, ASlowlyDrippedAnswerTimesOutAtTheRequestDeadline) {
    // A byte each second arrives more often than the 1.5 s limit, so a timeout restarted by every
    // read would never fire. Only a deadline over the whole request ends these. Here the header
    // comes at once and the body drips.
    LocalServer bodyDrip;
    bodyDrip.routes().Get("/drip", [&bodyDrip](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("text/plain", [&bodyDrip](size_t offset, httplib::DataSink& sink) {
            // offset counts the bytes written so far, so the body ends at 60, or earlier when the
            // server is being stopped.
            if (offset >= 60 || !bodyDrip.Pause(1s)) {
                sink.done();
                return true;
            }
            return sink.write("x", 1);
        });
    });
    bodyDrip.Start();
    // 39 header bytes and 60 of body make 99 seconds at a byte a second, so the deadline passes
    // while the status line is still incomplete.
    std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n" + std::string(60, 'x');
    CannedServer headerDrip({{"/drip", answer}}, 1s);

    for (const std::string& url : {bodyDrip.Url("/drip"), headerDrip.Url("/drip")}) {
        SCOPED_TRACE(url);
        HttplibHttpClient client(scene.dispatcher(), ShortLimits());
        const auto start = std::chrono::steady_clock::now();
        auto response = GetAndWait(client, url);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->IsNetworkError());
        EXPECT_NE(response->error.find("no answer within"), std::string::npos) << response->error;
        EXPECT_LT(took, 20s) << "the answer would have taken a minute";
    }
}

TEST_F(HttplibHttpClientTest, AnAnswerAboveTheSizeLimitIsRefusedWhileItStreams) {
    constexpr size_t kFiftyMegabytes = size_t{50} << 20;
    // Declared before the server because the handlers hold references to it, and the server's
    // destructor joins its thread before this goes away.
    const std::string block(64 * 1024, 'x');
    LocalServer server;
    server.routes().Get("/sized", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content_provider(kFiftyMegabytes, "application/octet-stream",
                               [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                   // The provider is called again with a new offset until the
                                   // announced size is reached: 52428800 / 65536 = 800 blocks.
                                   return sink.write(block.data(), std::min(length, block.size()));
                               });
    });
    // No size is announced here, so the client can notice the excess only by counting what
    // arrives.
    server.routes().Get("/chunked", [&](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= kFiftyMegabytes) {
                sink.done();
                return true;
            }
            return sink.write(block.data(), block.size());
        });
    });
    server.Start();
    // The game's own limit, with time enough to read up to it on a slow machine.
    auto limits = ShortLimits();
    limits.maxBodyBytes = HttplibHttpClient::Limits().maxBodyBytes;
    limits.requestTimeout = 60s;
    // Should the default limit ever reach 50 MB, the answers would fit and the test would prove
    // nothing.
    ASSERT_LT(limits.maxBodyBytes, kFiftyMegabytes);
    HttplibHttpClient client(scene.dispatcher(), limits);
    for (const char* path : {"/sized", "/chunked"}) {
        SCOPED_TRACE(path);
        auto response = GetAndWait(client, server.Url(path));
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->IsNetworkError());
        EXPECT_NE(response->error.find("larger than"), std::string::npos) << response->error;
        EXPECT_EQ(response->body, "");
    }
}

TEST_F(HttplibHttpClientTest, ClosingTheClientAbandonsRequestsStillUnderWay) {
    CannedServer slow({{"/drip", "HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n" + std::string(60, 'x')}}, 1s);
    bool delivered = false;
    auto limits = ShortLimits();
    // Far beyond the 5 s allowed below, so a quick finish cannot come from the request's own
    // timeout.
    limits.requestTimeout = 120s;
    auto client = std::make_unique<HttplibHttpClient>(scene.dispatcher(), limits);
    client->Get(slow.Url("/drip"), [&](const HttpResponse&) { delivered = true; });
    EXPECT_EQ(client->PendingCount(), 1u);
    const auto start = std::chrono::steady_clock::now();
    // Destroys the client while the server is still dripping; the destructor has to return without
    // waiting for the answer.
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the answer would have taken a minute";
    // Gives a completion that was already queued the chance to run, so the check below covers that
    // as well.
    loop.Step();
    EXPECT_FALSE(delivered) << "an abandoned request answers nobody";
}

}  // namespace
