#pragma once
// Keeps SDL, SDL_ttf and SDL_image initialised while any part of the front-end needs them. Sessions
// nest; the libraries shut down when the last one ends. Throws std::runtime_error when a library
// cannot start.

namespace Render {

class SdlSession {
public:
    // With video, the window system too (SDL_VIDEODRIVER=dummy runs without a display).
    explicit SdlSession(bool video = false);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    bool withVideo;
};

}  // namespace Render
