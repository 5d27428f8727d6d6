#pragma once
// The gamepads through SDL's game-controller layer: opens every controller plugged in (at start and
// later), closes those pulled out, and turns their buttons and sticks into PadEvents. Controllers SDL
// does not know by itself are described by a mapping database in SDL's text format: a
// "gamecontrollerdb.txt" in the given folders, and whatever SDL_GAMECONTROLLERCONFIG holds (mapping
// lines, which SDL reads itself, or the path of such a file). Nothing is downloaded.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "render/PadEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace Render {

class GamePads {
public:
    static constexpr const char* MAPPING_FILE = "gamecontrollerdb.txt";

    GamePads() = default;
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Starts SDL's game-controller layer and reads the mapping files found; the controllers already
    // plugged in arrive as device-added events. False (and a warning) when the layer cannot start: the
    // game is then played without a pad.
    bool Start(const std::vector<std::filesystem::path>& mappingFolders);
    bool IsStarted() const { return started; }
    // The mappings read from files at the last start.
    int MappingsRead() const { return mappingsRead; }
    size_t Connected() const { return controllers.size(); }

    // A controller event as a pad event; other events, and plugging in, give none.
    std::optional<PadEvent> Handle(const SDL_Event& event);

    // SDL's button and axis numbers (SDL_GameControllerButton, SDL_GameControllerAxis) by our names.
    static PadButton ButtonOf(int sdlButton);
    static PadAxis AxisOf(int sdlAxis);

private:
    int ReadMappings(const std::filesystem::path& file);

    bool started = false;
    int mappingsRead = 0;
    std::map<int32_t, _SDL_GameController*> controllers;  // by instance id
};

}  // namespace Render
