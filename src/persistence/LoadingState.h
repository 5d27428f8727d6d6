/*
 * Numbers the start-up steps and turns each one into its name as text.
 */
#pragma once
// The steps of start-up, in the order they run.

#include <cstdint>
#include <string>

namespace App {

enum class LoadingState : int32_t {
    INIT_MOBILE_SERVICES = 0,
    INIT_PURCHASE = 1,
    DOWNLOAD_REMOTE_CONFIG = 2,
    LOGIN_GAME_SERVICE = 3,
    LOAD_SAVE_DATA = 4,
    FINISH_LOADING = 5,
};

inline std::string ToString(LoadingState value) {
    switch (value) {
        case LoadingState::INIT_MOBILE_SERVICES:
            return "INIT_MOBILE_SERVICES";
        case LoadingState::INIT_PURCHASE:
            return "INIT_PURCHASE";
        case LoadingState::DOWNLOAD_REMOTE_CONFIG:
            return "DOWNLOAD_REMOTE_CONFIG";
        case LoadingState::LOGIN_GAME_SERVICE:
            return "LOGIN_GAME_SERVICE";
        case LoadingState::LOAD_SAVE_DATA:
            return "LOAD_SAVE_DATA";
        case LoadingState::FINISH_LOADING:
            return "FINISH_LOADING";
    }
    // Reached only by a value outside the enumeration: 9 cast to LoadingState gives "9". With no
    // default label in the switch, a compiler can warn when a new step is left without a name.
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace App
