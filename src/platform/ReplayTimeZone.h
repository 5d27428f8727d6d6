#pragma once
// A seeded run is a replay: its clock starts at a fixed instant, and its calendar (local midnight, the
// daily race's day, the rating request's stamp) must not follow the machine it runs on either. Pinning the
// process to UTC makes the same seed give the same saves on every machine.

namespace Platform {

class ReplayTimeZone {
public:
    // The zone every local-time conversion of a replay uses.
    static constexpr const char* ZONE = "UTC0";

    // Sets the process's time zone to ZONE. Call before the game starts, while one thread runs.
    static void Pin();
};

}  // namespace Platform
