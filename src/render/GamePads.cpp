/*
 * Keeps SDL's controller handles in a map by instance id and translates SDL events into PadEvents.
 * Start must succeed before controllers can be opened; after that Handle is fed each SDL event,
 * and device-added and device-removed events are what fill and empty the map. Button and axis
 * events are translated from the event alone, without looking at the map.
 */
#include "render/GamePads.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <SDL.h>

#include "engine/Log.h"

namespace Render {

// The handles are closed while the subsystem still runs. It is quit only if Start succeeded, to
// match that one initialisation.
GamePads::~GamePads() {
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
    controllers.clear();
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamePads::ReadMappings(const std::filesystem::path& file) {
    std::error_code error;
    // The error-code overload does not throw, so a missing or unreachable file simply counts as no
    // mappings, without a warning.
    if (!std::filesystem::is_regular_file(file, error)) return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    // SDL reports failure as -1; returning 0 instead keeps it from lowering the caller's total.
    if (added < 0) {
        Engine::Log::Warning("[GamePads] the controller mappings in " + file.string() + " could not be read: " + SDL_GetError());
        return 0;
    }
    Engine::Log::Info("[GamePads] " + std::to_string(added) + " controller mappings read from " + file.string());
    return added;
}

bool GamePads::Start(const std::vector<std::filesystem::path>& mappingFolders) {
    // A repeated call changes nothing, so the subsystem is initialised once for the single quit in
    // the destructor.
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Engine::Log::Warning(std::string("[GamePads] no gamepad support: ") + SDL_GetError());
        return false;
    }
    started = true;
    mappingsRead = 0;
    for (const auto& folder : mappingFolders)
        if (!folder.empty()) mappingsRead += ReadMappings(folder / MAPPING_FILE);
    // SDL takes mapping lines from the variable by itself; a path there is read as a file.
    if (const char* variable = std::getenv("SDL_GAMECONTROLLERCONFIG"); variable && *variable) {
        const std::string value(variable);
        // Mapping lines separate their fields with commas, so a value without one is taken for a
        // path.
        if (value.find(',') == std::string::npos) mappingsRead += ReadMappings(value);
    }
    return true;
}

std::optional<PadEvent> GamePads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is the device index here; later events name the instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Engine::Log::Warning(std::string("[GamePads] a controller could not be opened: ") + SDL_GetError());
                return std::nullopt;
            }
            const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts the opens of a controller, so closing the second one gives back only that
            // extra count and the handle in the map stays valid.
            if (controllers.count(id)) {
                SDL_GameControllerClose(controller);  // already open (announced twice at start)
                return std::nullopt;
            }
            controllers[id] = controller;
            const char* name = SDL_GameControllerName(controller);
            // SDL may have no name for the controller, and a null pointer must not be added to a
            // string.
            Engine::Log::Info(std::string("[GamePads] connected: ") + (name ? name : "a controller"));
            return std::nullopt;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers.find(event.cdevice.which);
            // A device that was never opened here gives no event, so REMOVED is reported only for
            // a pad that was in the map.
            if (it == controllers.end()) return std::nullopt;
            SDL_GameControllerClose(it->second);
            controllers.erase(it);
            Engine::Log::Info("[GamePads] a controller was disconnected");
            PadEvent out;
            out.kind = PadEvent::Kind::REMOVED;
            out.pad = event.cdevice.which;
            return out;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadEvent out;
            out.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::Kind::BUTTON_DOWN : PadEvent::Kind::BUTTON_UP;
            out.pad = event.cbutton.which;
            out.button = ButtonOf(event.cbutton.button);
            return out;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadEvent out;
            out.kind = PadEvent::Kind::AXIS;
            out.pad = event.caxis.which;
            out.axis = AxisOf(event.caxis.axis);
            // SDL's axis runs from -32768 to 32767, so 16384 gives about 0.5, while the lowest
            // value lands just below -1 and is cut to it.
            out.value = static_cast<float>(event.caxis.value) / 32767.0f;
            if (out.value < -1) out.value = -1;
            return out;
        }
        default: return std::nullopt;
    }
}

// Buttons not listed, such as the stick clicks, become OTHER; Handle still passes their presses
// and releases on.
PadButton GamePads::ButtonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::BACK;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::GUIDE;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::START;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPAD_RIGHT;
        default: return PadButton::OTHER;
    }
}

// Only the left stick keeps its identity; the right stick and the triggers arrive as OTHER, with
// their values.
PadAxis GamePads::AxisOf(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LEFT_X;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LEFT_Y;
        default: return PadAxis::OTHER;
    }
}

}  // namespace Render
