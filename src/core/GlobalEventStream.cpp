/*
 * Finds the bus through the running scene on every call, so a dispatcher and a subscriber meet on
 * the same subject while that scene runs.
 */
#include "core/GlobalEventStream.h"

#include <utility>

#include "engine/Scene.h"

namespace Mirel_Utils {

std::mutex& GlobalEventStream::CreationLock() {
    static std::mutex lock;
    return lock;
}

GlobalEventStream& GlobalEventStream::Instance() {
    Engine::Scene& scene = Engine::Scene::Current();
    // Covers lookup and creation only; delivery happens after release.
    std::lock_guard<std::mutex> guard(CreationLock());
    return scene.singletons().GetOrCreate<GlobalEventStream>();
}

void GlobalEventStream::DispatchEvent(const std::string& _event, std::any _data) {
    Instance().subject.OnNext(EventData{_event, std::move(_data)});
}

Rx::Observable<EventData> GlobalEventStream::OnAsObservable() {
    return Instance().subject.AsObservable();
}

}  // namespace Mirel_Utils
