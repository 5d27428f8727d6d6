#pragma once
// Runs game code from which nothing may escape to end the game: a step of the frame loop, a tap, a key.
// What it throws is logged under the given tag with the name of what ran, and the game carries on.

#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace Engine {

class FaultGuard {
public:
    // Logs "[tag] what failed: reason" for an exception; returns whether `f` ran to its end.
    template <class F>
    static bool Run(std::string_view tag, std::string_view what, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            Log::Error("[" + std::string(tag) + "] " + std::string(what) + " failed: " + e.what());
        } catch (...) {
            Log::Error("[" + std::string(tag) + "] " + std::string(what) + " failed");
        }
        return false;
    }
};

}  // namespace Engine
