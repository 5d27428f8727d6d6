#pragma once
// HTTP GET for the server clock, remote values and pictures. A request runs off the main thread; its
// completion runs on the main thread through the scene's dispatcher, the frame after the answer came.

#include <chrono>
#include <functional>
#include <string>

namespace Platform {

struct HttpResponse {
    // The HTTP status; 0 when no answer came.
    int status = 0;
    std::string body;
    // Why no answer came (unreachable host, timeout, malformed address); empty when one came.
    std::string error;

    bool IsNetworkError() const { return !error.empty(); }
    bool IsSuccess() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual void Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) = 0;
};

}  // namespace Platform
