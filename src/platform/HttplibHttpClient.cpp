/*
 * Runs each HTTP GET on its own detached thread and hands the result to a dispatcher. A worker
 * goes through Fetch, which splits the address, sends the request and loops over redirects until
 * it has an answer or an error text. One watchdog thread per client enforces the deadlines by
 * closing connections from outside, since a blocked worker cannot stop itself. Client, watchdog
 * and workers share one reference-counted state, so a thread that outlives the client still has
 * valid memory. Its mutex guards the request list, the closing flag and the dispatcher pointer.
 */
#include "platform/HttplibHttpClient.h"

#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <httplib.h>

namespace Platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The while a request is stopped again and again once it is past its deadline or cancelled: a stop can
// land in the instant before the connection opens, where it has nothing to close.
constexpr auto kRestopInterval = std::chrono::milliseconds(50);
// How long the destructor lets cancelled requests wind down before it leaves them behind.
constexpr auto kWindDown = std::chrono::milliseconds(500);

// One request under way. The watchdog stops its connection when the deadline passes or the client goes.
struct Request {
    SteadyClock::time_point deadline;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> timedOut{false};
    // Guards connection only; the two flags are atomic because the worker reads them without this
    // lock.
    std::mutex mutex;
    httplib::Client* connection = nullptr;

    // False when the request was cancelled before this connection could start.
    bool Begin(httplib::Client& client) {
        // Whoever cancels sets the flag before calling Stop, and both sides take this lock. So
        // either Begin sees the flag and refuses, or Stop finds the connection and closes it.
        std::lock_guard lock(mutex);
        if (cancelled) return false;
        connection = &client;
        return true;
    }
    void End() {
        std::lock_guard lock(mutex);
        connection = nullptr;
    }
    void Stop() {
        std::lock_guard lock(mutex);
        if (connection) connection->stop();
    }
};

struct Address {
    bool https = false;
    std::string origin;  // "scheme://host[:port]"
    std::string target;  // "/path?query"
};

// "http[s]://host[:port][/path][?query][#fragment]"; nothing for any other form.
std::optional<Address> SplitUrl(const std::string& url) {
    Address a;
    size_t start = 0;
    if (url.rfind("https://", 0) == 0) {
        a.https = true;
        start = 8;
    } else if (url.rfind("http://", 0) == 0) {
        start = 7;
    } else {
        return std::nullopt;
    }
    const size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t closing = authority.find(']');
    const size_t colon = authority.rfind(':');
    std::string host = authority;
    // An IPv6 host has colons of its own, so only a colon after the closing bracket starts a port:
    // "[::1]" has none, "[::1]:8080" has 8080.
    if (colon != std::string::npos && (closing == std::string::npos || colon > closing)) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        host = authority.substr(0, colon);
    }
    if (host.empty() || host == "[]") return std::nullopt;
    a.origin = url.substr(0, start) + authority;
    std::string target = end == std::string::npos ? "/" : url.substr(end);
    if (const size_t hash = target.find('#'); hash != std::string::npos) target.erase(hash);
    // GCC 12 warns falsely that this insertion overlaps itself (-Wrestrict, GCC bug 105329).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (target.empty() || target[0] != '/') target.insert(0, "/");
#pragma GCC diagnostic pop
    a.target = target;
    return a;
}

// A path with its "." and ".." segments taken out ("/a/b/../c" is "/a/c").
std::string WithoutDotSegments(const std::string& path) {
    std::vector<std::string> kept;
    size_t at = 1;
    // The bound is inclusive so that a trailing slash yields one last empty segment: "/a/" keeps
    // "a" and "", which join to "/a/" again.
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string segment = path.substr(at, end - at);
        if (segment == "..") {
            // A ".." with nothing left to remove is dropped, so a path cannot climb above the
            // root.
            if (!kept.empty()) kept.pop_back();
        } else if (segment != ".") {
            kept.push_back(segment);
        }
        at = end + 1;
    }
    std::string out;
    for (const auto& segment : kept) out += "/" + segment;
    // A path ending in a dot segment names a folder and keeps its slash: "/a/b/.." becomes "/a/",
    // and "/a/.." becomes "/".
    if (out.empty() || path.ends_with("/..") || path.ends_with("/.")) out += "/";
    return out;
}

// Where a Location header sends the request that came from `from`.
std::string Resolve(const Address& from, const std::string& location) {
    if (location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0) return location;
    if (location.rfind("//", 0) == 0) return (from.https ? "https:" : "http:") + location;
    std::string target = location;
    // A relative location replaces whatever follows the last slash of the current path, query
    // excluded: from "/a/b?x=1", "c" leads to "/a/c".
    if (target.rfind('/', 0) != 0) {
        const std::string path = from.target.substr(0, from.target.find('?'));
        target = path.substr(0, path.rfind('/') + 1) + location;
    }
    // The query is split off first, so dots and slashes inside it stay untouched.
    const size_t query = target.find('?');
    return from.origin + WithoutDotSegments(target.substr(0, query)) +
           (query == std::string::npos ? "" : target.substr(query));
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string Milliseconds(std::chrono::milliseconds ms) { return std::to_string(ms.count()) + " ms"; }

// The status stays 0 and the error is never empty, which is what makes
// HttpResponse::IsNetworkError true.
HttpResponse Failed(const std::string& url, const std::string& why) {
    HttpResponse response;
    response.error = "GET " + url + " failed: " + why;
    return response;
}

HttpResponse Fetch(const std::string& url, const HttplibHttpClient::Limits& limits, Request& request) {
    std::string address = url;
    for (int hop = 0;; ++hop) {
        const auto split = SplitUrl(address);
        if (!split) return Failed(address, "not an http or https address");
        // Worked out anew for each hop against the one deadline, so redirects use up the same time
        // budget instead of restarting it.
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(request.deadline - SteadyClock::now());
        if (remaining.count() <= 0) return Failed(address, "no answer within " + Milliseconds(limits.requestTimeout));

        httplib::Client client(split->origin);
        if (!client.is_valid()) return Failed(address, "the address cannot be used");
        client.set_connection_timeout(std::min(limits.connectTimeout, remaining));
        // This limits a single wait for data, not the whole transfer. A server that trickles bytes
        // could renew it again and again, and the watchdog is what ends such a request.
        client.set_read_timeout(remaining);
        client.set_write_timeout(remaining);
        client.set_keep_alive(false);
        // Redirects are followed by the loop here, so that each hop gets the shared deadline, the
        // redirect limit and the same address checks.
        client.set_follow_location(false);
        if (split->https) {
            client.enable_server_certificate_verification(true);
            if (!limits.caFile.empty()) client.set_ca_cert_path(limits.caFile);
        }

        std::string body;
        bool tooLarge = false;
        // The flag records why the transfer was broken off, because httplib itself reports only a
        // cancelled request.
        auto refuseLarge = [&](size_t size) {
            if (size <= limits.maxBodyBytes) return false;
            tooLarge = true;
            return true;
        };
        if (!request.Begin(client))
            return Failed(address, request.timedOut ? "no answer within " + Milliseconds(limits.requestTimeout) : "cancelled");
        auto result = client.Get(
            split->target, httplib::Headers{{"User-Agent", "DiceWorlds"}},
            [&](const httplib::Response& answer) {
                // A declared length over the limit is refused before any body is read. A missing
                // or unparsable length passes, and the body receiver below still counts what
                // really arrives.
                const std::string length = answer.get_header_value("Content-Length");
                unsigned long long size = 0;
                const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), size);
                return !(ec == std::errc() && end == length.data() + length.size() && !length.empty() &&
                         refuseLarge(static_cast<size_t>(std::min<unsigned long long>(size, SIZE_MAX))));
            },
            [&](const char* data, size_t size) {
                if (request.cancelled) return false;
                // The body never exceeds the limit, and capping the chunk at the limit plus one
                // keeps the sum small without changing the verdict. With a 16 MiB limit, 10 MiB
                // held and 7 MiB arriving is refused; exactly 16 MiB is accepted.
                if (refuseLarge(body.size() + std::min(size, limits.maxBodyBytes + 1))) return false;
                body.append(data, size);
                return true;
            });
        // Must come before the client leaves scope, or the watchdog could stop a destroyed
        // connection.
        request.End();

        // These flags are checked before the result, since a transfer stopped on purpose also
        // shows up there as a plain error. The timeout goes before the cancellation because a
        // timed-out request has both flags set.
        if (tooLarge) return Failed(address, "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
        if (request.timedOut) return Failed(address, "no answer within " + Milliseconds(limits.requestTimeout));
        if (request.cancelled) return Failed(address, "cancelled");
        if (!result) {
            std::string why = httplib::to_string(result.error());
            if (result.error() == httplib::Error::SSLServerVerification)
                why += " (" + std::string(X509_verify_cert_error_string(client.get_openssl_verify_result())) + ")";
            return Failed(address, why);
        }
        // A status line with a number no HTTP status has (such as "000") is a broken answer, not a status.
        if (result->status < 100 || result->status > 599)
            return Failed(address, "the answer's status " + std::to_string(result->status) + " is not an HTTP status");
        const std::string location = result->get_header_value("Location");
        // A redirect status without a Location is returned to the caller as an ordinary answer.
        if (IsRedirect(result->status) && !location.empty()) {
            // With a limit of 5, hops 0 to 5 may be sent, six requests in all; a redirect
            // answering the sixth fails. The error names the address first asked for, not the
            // latest hop.
            if (hop >= limits.maxRedirects)
                return Failed(url, "more than " + std::to_string(limits.maxRedirects) + " redirects");
            address = Resolve(*split, location);
            continue;
        }
        HttpResponse response;
        response.status = result->status;
        response.body = std::move(body);
        return response;
    }
}

}  // namespace

struct HttplibHttpClient::Shared {
    explicit Shared(Engine::Dispatcher& dispatcher, Limits limits) : limits(std::move(limits)), dispatcher(&dispatcher) {}

    // Stops the connections of the requests that are past their deadline or cancelled, until the client
    // is gone and no request is left.
    static void Watch(std::shared_ptr<Shared> self) {
        std::unique_lock lock(self->mutex);
        // Closing alone does not end the loop: workers that outlast the destructor's wait still
        // need their connections stopped.
        while (!(self->closing && self->inFlight.empty())) {
            const auto now = SteadyClock::now();
            auto wake = now + std::chrono::hours(1);
            std::vector<std::shared_ptr<Request>> toStop;
            for (auto& request : self->inFlight) {
                if (!request->cancelled && now >= request->deadline) {
                    // Set before cancelled, so a worker that sees the cancellation can already
                    // tell that it was a timeout.
                    request->timedOut = true;
                    request->cancelled = true;
                }
                if (self->closing) request->cancelled = true;
                if (request->cancelled) toStop.push_back(request);
                else wake = std::min(wake, request->deadline);
            }
            if (!toStop.empty()) {
                // Closing connections happens without the shared lock, so Get and finishing
                // workers are not held up. The copied pointers keep the requests alive even if
                // they leave the list meanwhile.
                lock.unlock();
                for (auto& request : toStop) request->Stop();
                lock.lock();
                wake = std::min(wake, SteadyClock::now() + kRestopInterval);
            }
            self->changed.wait_until(lock, wake);
        }
    }

    const Limits limits;
    std::mutex mutex;
    // Both the watchdog and the destructor wait on this, hence notify_all throughout.
    std::condition_variable changed;
    Engine::Dispatcher* dispatcher;  // null once the client is gone: no answer is delivered after that
    std::list<std::shared_ptr<Request>> inFlight;
    bool closing = false;
};

HttplibHttpClient::HttplibHttpClient(Engine::Dispatcher& dispatcher) : HttplibHttpClient(dispatcher, Limits()) {}

HttplibHttpClient::HttplibHttpClient(Engine::Dispatcher& dispatcher, Limits limits)
    : shared(std::make_shared<Shared>(dispatcher, std::move(limits))) {
    std::thread(Shared::Watch, shared).detach();
}

HttplibHttpClient::~HttplibHttpClient() {
    std::unique_lock lock(shared->mutex);
    shared->closing = true;
    shared->dispatcher = nullptr;
    for (auto& request : shared->inFlight) request->cancelled = true;
    shared->changed.notify_all();
    // Waiting releases the mutex, which workers need to take themselves off the list. Any still
    // left after the wait finish on their own and find no dispatcher.
    shared->changed.wait_for(lock, kWindDown, [this] { return shared->inFlight.empty(); });
}

void HttplibHttpClient::Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) {
    auto request = std::make_shared<Request>();
    request->deadline = SteadyClock::now() + shared->limits.requestTimeout;
    {
        // Listed before its thread starts, so the deadline and the destructor cover the request
        // from the beginning. The notification makes the watchdog recompute its wake time, which
        // may be up to an hour away when idle.
        std::lock_guard lock(shared->mutex);
        shared->inFlight.push_back(request);
        shared->changed.notify_all();
    }
    std::thread([self = shared, request, url, onCompleted = std::move(onCompleted)]() mutable {
        HttpResponse response = Fetch(url, self->limits, *request);
        // Held from the removal through Post, so the destructor cannot clear the dispatcher
        // between the check and its use.
        std::lock_guard lock(self->mutex);
        self->inFlight.remove(request);
        if (self->dispatcher)
            self->dispatcher->Post([response = std::move(response), onCompleted = std::move(onCompleted)] {
                if (onCompleted) onCompleted(response);
            });
        self->changed.notify_all();
    }).detach();
}

// A request leaves the count before its answer is posted, so a completion no longer finds its own
// request counted.
size_t HttplibHttpClient::PendingCount() const {
    std::lock_guard lock(shared->mutex);
    return shared->inFlight.size();
}

}  // namespace Platform
