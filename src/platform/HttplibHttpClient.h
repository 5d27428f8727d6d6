#pragma once
// HttpClient over cpp-httplib: plain http and https (the system's certificate authorities, or those of
// a file given), redirects followed, and every answer bounded: a connection deadline,
// a deadline for the whole request however slowly the server answers, and a largest body. Each request
// runs on a worker thread of its own and posts its answer to the dispatcher. Destroying the client
// abandons the requests still under way: they are cancelled, their answers are never delivered, and the
// destructor returns within a fraction of a second whatever the network does.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Dispatcher.h"
#include "platform/HttpClient.h"

namespace Platform {

class HttplibHttpClient : public HttpClient {
public:
    struct Limits {
        std::chrono::milliseconds connectTimeout = std::chrono::seconds(5);
        // From the call of Get to the last byte of the answer, redirects included.
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(15);
        size_t maxBodyBytes = size_t{16} << 20;
        int maxRedirects = 5;
        // A PEM file of the certificate authorities to trust instead of the system's; empty: the system's.
        std::string caFile;
    };

    explicit HttplibHttpClient(Engine::Dispatcher& dispatcher);
    HttplibHttpClient(Engine::Dispatcher& dispatcher, Limits limits);
    ~HttplibHttpClient() override;
    HttplibHttpClient(const HttplibHttpClient&) = delete;
    HttplibHttpClient& operator=(const HttplibHttpClient&) = delete;

    void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) override;

    // How many requests are still under way.
    size_t PendingCount() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared;
};

}  // namespace Platform
