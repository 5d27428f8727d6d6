#pragma once
// The string-keyed event bus ("OnToastEvent", "OnLoginPanelEvent"): whoever raises an event does not know
// who shows it. Events are delivered at once to the current subscribers and never stored. One bus per
// running scene, made on first use under a lock, so each test's scene starts with a silent bus.

#include <any>
#include <mutex>
#include <string>

#include "core/EventData.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace Mirel_Utils {

class GlobalEventStream {
public:
    // --- Access ---
    // The bus of the running scene; throws std::logic_error without a scene.
    static GlobalEventStream& Instance();

    // --- Events ---
    static void DispatchEvent(const std::string& _event, std::any _data = {});
    // Every event; subscribers filter by eventName.
    static Rx::Observable<EventData> OnAsObservable();

private:
    static std::mutex& CreationLock();

    Rx::Subject<EventData> subject;
};

}  // namespace Mirel_Utils
