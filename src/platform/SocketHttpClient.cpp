/*
 * Fetches plain http addresses with blocking sockets, one thread per request. Get starts a thread
 * that runs GetNow and posts the response to the dispatcher, which later runs the callback. GetNow
 * splits the URL, connects, sends one request, reads until the peer closes and hands the raw bytes
 * to ParseResponse; a step that fails leaves its reason in the response's error. The worker list
 * is touched only under the mutex, and a thread leaves it to be joined, either at a later Get or
 * in the destructor.
 */
#include "platform/SocketHttpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

namespace Platform {
namespace {

// Limit for the raw answer, headers included: 64 * 2^20 = 67108864 bytes. GetNow checks it after
// each read, so the buffer passes it by at most one read of 16384 bytes.
constexpr size_t kMaxAnswerBytes = 64u << 20;

struct Address {
    std::string host;
    std::string port;
    std::string target;
    std::string hostHeader;
};

// "http://host[:port][/path][?query]"; nothing, with the reason, for any other form.
std::optional<Address> SplitUrl(const std::string& url, std::string& error) {
    const std::string scheme = "http://";
    if (url.rfind("https://", 0) == 0) {
        error = "https is not supported: " + url;
        return std::nullopt;
    }
    if (url.rfind(scheme, 0) != 0) {
        error = "not an http address: \"" + url + "\"";
        return std::nullopt;
    }
    const size_t start = scheme.size();
    const size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    Address a;
    a.hostHeader = authority;
    std::string target = end == std::string::npos ? "/" : url.substr(end);
    if (const size_t hash = target.find('#'); hash != std::string::npos) target.erase(hash);
    // GCC 12 warns falsely that the string concatenation below overlaps itself (-Wrestrict, GCC bug 105329).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    if (target.empty() || target[0] != '/') target.insert(0, "/");
#pragma GCC diagnostic pop
    a.target = target;
    // The last colon starts a port only when it stands outside the brackets of an IPv6 address. In
    // "[::1]" it is at 2, before the "]" at 4, so the port is 80.
    const size_t colon = authority.rfind(':');
    const bool bracketed = !authority.empty() && authority.front() == '[';
    const size_t closing = authority.find(']');
    if (colon != std::string::npos && (!bracketed || (closing != std::string::npos && colon > closing))) {
        a.host = authority.substr(0, colon);
        a.port = authority.substr(colon + 1);
    } else {
        a.host = authority;
        a.port = "80";
    }
    if (bracketed && a.host.size() >= 2 && a.host.back() == ']') a.host = a.host.substr(1, a.host.size() - 2);
    // getaddrinfo would also accept a service name, so the port must be digits only.
    const bool portOk = !a.port.empty() && a.port.size() <= 5 &&
                        std::all_of(a.port.begin(), a.port.end(), [](unsigned char c) { return std::isdigit(c); });
    if (a.host.empty() || !portOk) {
        error = "not an http address: \"" + url + "\"";
        return std::nullopt;
    }
    return a;
}

// Owns a descriptor and closes it on whichever path GetNow returns. It cannot be copied, since two
// owners would close the same number twice, and by then it might belong to another thread.
class Socket {
public:
    explicit Socket(int fd) : fd(fd) {}
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Tries one resolved address and returns a descriptor the caller must close, or -1 with the reason
// in error. The connect is non-blocking so that poll can limit the wait; afterwards the old flags
// come back and socket timeouts take over.
int ConnectOne(const addrinfo& ai, std::chrono::milliseconds timeout, std::string& error) {
    const int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, ai.ai_addr, ai.ai_addrlen);
    if (rc < 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        rc = ::poll(&p, 1, static_cast<int>(timeout.count()));
        if (rc == 0) {
            error = "connection timed out";
            ::close(fd);
            return -1;
        }
        // Being writable only means that the attempt has ended. SO_ERROR tells how, and copying it
        // to errno lets the branch below report it like an immediate failure.
        int soError = 0;
        socklen_t len = sizeof soError;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
        rc = soError == 0 ? 0 : -1;
        errno = soError;
    }
    if (rc < 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags);
    // Splits milliseconds into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. The
    // limit holds for each single send or recv, and a zero here would mean no limit.
    timeval tv{static_cast<time_t>(timeout.count() / 1000), static_cast<suseconds_t>((timeout.count() % 1000) * 1000)};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    return fd;
}

// Tries the resolved addresses in the resolver's order until one connects, giving each the full
// timeout. When none does, error names the host and the reason of the last attempt.
int Connect(const Address& a, std::chrono::milliseconds timeout, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver would list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(a.host.c_str(), a.port.c_str(), &hints, &found); rc != 0) {
        error = "cannot resolve " + a.host + ": " + ::gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    for (addrinfo* ai = found; ai && fd < 0; ai = ai->ai_next) fd = ConnectOne(*ai, timeout, error);
    ::freeaddrinfo(found);
    if (fd < 0) error = "cannot connect to " + a.host + ":" + a.port + ": " + error;
    return fd;
}

// Header names are compared without regard to case. The lambda takes an unsigned char because
// tolower is undefined for negative values.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Joins the chunks of a chunked body, or returns nothing when it is malformed. In
// "4\r\nabcd\r\n0\r\n\r\n" the size line ends at 1, the data starts at 3, and at moves on by 4 + 2
// to 9, where size 0 ends the body.
std::optional<std::string> Unchunked(std::string_view body) {
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t lineEnd = body.find("\r\n", at);
        if (lineEnd == std::string_view::npos) return std::nullopt;
        size_t size = 0;
        const std::string sizeText(body.substr(at, lineEnd - at));
        size_t digits = 0;
        try {
            // Sizes are hexadecimal, and stoul stops at the first other character, so the
            // extension in "a;x=1" is ignored and the size is 10.
            size = std::stoul(sizeText, &digits, 16);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (digits == 0) return std::nullopt;
        at = lineEnd + 2;
        // Trailer lines after the last chunk are not looked at.
        if (size == 0) return out;
        if (body.size() < at + size + 2) return std::nullopt;
        out.append(body.substr(at, size));
        at += size + 2;
    }
}

}  // namespace

SocketHttpClient::SocketHttpClient(Engine::Dispatcher& dispatcher, std::chrono::milliseconds timeout)
    : dispatcher(dispatcher), timeout(timeout) {}

// Takes the list under the lock but joins outside it. Once this returns, each request has posted
// its answer, though the callbacks may still be waiting in the dispatcher; the dispatcher must
// therefore outlive the client.
SocketHttpClient::~SocketHttpClient() {
    std::list<Worker> remaining;
    {
        std::lock_guard lock(mutex);
        remaining.swap(workers);
    }
    for (auto& w : remaining)
        if (w.thread.joinable()) w.thread.join();
}

// Returns without waiting; a bad address also reaches the caller through the callback. The thread
// captures copies and the dispatcher's address, not the client itself.
void SocketHttpClient::Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) {
    // Must come before the lock below, because JoinFinished locks the same non-recursive mutex.
    JoinFinished();
    auto done = std::make_shared<std::atomic<bool>>(false);
    Engine::Dispatcher* target = &dispatcher;
    const auto limit = timeout;
    std::lock_guard lock(mutex);
    workers.push_back(Worker{std::thread([target, url, limit, done, onCompleted = std::move(onCompleted)]() mutable {
                                 HttpResponse response = GetNow(url, limit);
                                 target->Post([response = std::move(response), onCompleted = std::move(onCompleted)] {
                                     if (onCompleted) onCompleted(response);
                                 });
                                 // Set last, so that a join on a thread marked done has almost
                                 // nothing left to wait for.
                                 done->store(true);
                             }),
                             done});
}

HttpResponse SocketHttpClient::GetNow(const std::string& url, std::chrono::milliseconds timeout) {
    HttpResponse response;
    auto address = SplitUrl(url, response.error);
    if (!address) return response;
    const int fd = Connect(*address, timeout, response.error);
    if (fd < 0) return response;
    Socket socket(fd);

    // "Connection: close" makes the server end the stream after its answer, which is what ends the
    // read loop below.
    const std::string request = "GET " + address->target + " HTTP/1.1\r\nHost: " + address->hostHeader +
                                "\r\nAccept: */*\r\nConnection: close\r\nUser-Agent: DiceWorlds\r\n\r\n";
    for (size_t sent = 0; sent < request.size();) {
        // send may accept only part of the request, so the loop goes on from there. MSG_NOSIGNAL
        // turns a closed connection into an error instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            response.error = "GET " + url + " failed while sending: " + std::strerror(errno);
            return response;
        }
        sent += static_cast<size_t>(n);
    }
    std::string raw;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // The peer has closed. Whether the answer is complete is for ParseResponse to judge.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // An expired SO_RCVTIMEO shows up as EAGAIN or EWOULDBLOCK.
            response.error = "GET " + url + " failed while reading: " +
                             (errno == EAGAIN || errno == EWOULDBLOCK ? std::string("timed out") : std::strerror(errno));
            return response;
        }
        raw.append(buffer, static_cast<size_t>(n));
        if (raw.size() > kMaxAnswerBytes) {
            response.error = "GET " + url + " failed: the answer is too large";
            return response;
        }
    }
    // Replaces the whole response, and with it the error an unreachable first address may have
    // left before a later one connected.
    response = ParseResponse(raw);
    if (response.IsNetworkError()) response.error = "GET " + url + " failed: " + response.error;
    return response;
}

// Works on bytes alone, without a socket. The status is stored only at the very end, so a failed
// parse returns its error with the status still at its default.
HttpResponse SocketHttpClient::ParseResponse(const std::string& raw) {
    HttpResponse response;
    const size_t headerEnd = raw.find("\r\n\r\n");
    const size_t lineEnd = raw.find("\r\n");
    if (headerEnd == std::string::npos || raw.rfind("HTTP/1.", 0) != 0) {
        response.error = "not an HTTP answer";
        return response;
    }
    const std::string statusLine = raw.substr(0, lineEnd);
    const size_t space = statusLine.find(' ');
    // Needs three digits after the space: in "HTTP/1.1 200 OK" the space is at 8, so at least 12
    // characters. That also guarantees stoi a number.
    if (space == std::string::npos || statusLine.size() < space + 4 ||
        !std::all_of(statusLine.begin() + static_cast<long>(space) + 1,
                     statusLine.begin() + static_cast<long>(space) + 4,
                     [](unsigned char c) { return std::isdigit(c); })) {
        response.error = "malformed status line: " + statusLine;
        return response;
    }
    const int status = std::stoi(statusLine.substr(space + 1, 3));

    bool chunked = false;
    std::optional<size_t> length;
    // The last header line ends at headerEnd itself, so find succeeds for each line. With no
    // headers lineEnd equals headerEnd and the loop does not run.
    for (size_t at = lineEnd + 2; at < headerEnd;) {
        const size_t end = raw.find("\r\n", at);
        const std::string line = raw.substr(at, end - at);
        at = end + 2;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = Lowered(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        if (name == "transfer-encoding" && Lowered(value).find("chunked") != std::string::npos) chunked = true;
        if (name == "content-length") {
            try {
                length = std::stoul(value);
            } catch (const std::exception&) {
                response.error = "malformed Content-Length: " + value;
                return response;
            }
        }
    }
    std::string_view body(raw);
    body.remove_prefix(headerEnd + 4);
    // Chunked coding takes precedence over Content-Length, as HTTP requires. With neither, the
    // body is all that came before the close.
    if (chunked) {
        auto decoded = Unchunked(body);
        if (!decoded) {
            response.error = "the chunked answer is cut short or malformed";
            return response;
        }
        response.body = std::move(*decoded);
    } else if (length) {
        if (body.size() < *length) {
            response.error = "the answer is cut short";
            return response;
        }
        // Bytes beyond the announced length are dropped.
        response.body = std::string(body.substr(0, *length));
    } else {
        response.body = std::string(body);
    }
    response.status = status;
    return response;
}

// Joins the threads that are done, so the list does not grow with each request. A std::thread must
// be joined before it is destroyed, or the program terminates.
void SocketHttpClient::JoinFinished() {
    std::list<Worker> finished;
    {
        std::lock_guard lock(mutex);
        for (auto it = workers.begin(); it != workers.end();) {
            if (it->done->load()) {
                // splice relinks the node without moving the thread, and it++ steps on before the
                // node leaves this list.
                finished.splice(finished.end(), workers, it++);
            } else {
                ++it;
            }
        }
    }
    for (auto& w : finished)
        if (w.thread.joinable()) w.thread.join();
}

}  // namespace Platform
