/*
 * Counts each request on the dispatcher before the inner client can answer it, and leaves the
 * relay's completion to end the count.
 */
#include "platform/TrackedHttpClient.h"

namespace Platform {

TrackedHttpClient::TrackedHttpClient(Engine::Dispatcher& dispatcher, const InnerFactory& makeInner)
    : dispatcher(dispatcher), relay(dispatcher), inner(makeInner(relay)) {}

void TrackedHttpClient::Get(const std::string& url, std::function<void(const HttpResponse&)> onCompleted) {
    dispatcher.BeginWork();
    try {
        inner->Get(url, [onCompleted = std::move(onCompleted)](const HttpResponse& response) {
            if (onCompleted) onCompleted(response);
        });
    } catch (...) {
        // No answer is expected after a throw, so the count ends here.
        dispatcher.EndWork();
        throw;
    }
}

}  // namespace Platform
