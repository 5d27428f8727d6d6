#pragma once
// A vibration motor that does not move: it only counts the vibrations asked for, for machines without
// one and for tests.

#include "platform/Vibration.h"

namespace Platform {

class SilentVibration : public Vibration {
public:
    int count = 0;

    void Vibrate() override { ++count; }
};

}  // namespace Platform
