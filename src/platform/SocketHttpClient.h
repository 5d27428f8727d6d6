#pragma once
// HttpClient over plain POSIX sockets (HTTP/1.1, "Connection: close", plain and chunked bodies): each
// request runs on a worker thread of its own and posts its answer to the dispatcher. Plain http only;
// an https address is answered with an error. Destroying the client waits for the requests still under
// way (each is bounded by the timeout).

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Dispatcher.h"
#include "platform/HttpClient.h"

namespace Platform {

class SocketHttpClient : public HttpClient {
public:
    explicit SocketHttpClient(Engine::Dispatcher& dispatcher,
                              std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~SocketHttpClient() override;
    SocketHttpClient(const SocketHttpClient&) = delete;
    SocketHttpClient& operator=(const SocketHttpClient&) = delete;

    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override;

    // The answer to one GET, on the calling thread.
    static HttpResponse GetNow(const std::string& url, std::chrono::milliseconds timeout);
    // The status and body of a raw HTTP answer; the error is set when it is not one.
    static HttpResponse ParseResponse(const std::string& raw);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void JoinFinished();

    Engine::Dispatcher& dispatcher;
    std::chrono::milliseconds timeout;
    std::mutex mutex;
    std::list<Worker> workers;
};

}  // namespace Platform
