#pragma once
// The engine's clocks. Game time follows the time scale; unscaled time does not.
#include <chrono>

namespace Platform {

struct Time {
    static constexpr double kStep = 1.0 / 60.0;   // physics step, and every headless frame
    static constexpr double kLongFrame = 0.1;      // a longer frame (a stall) counts as this

    float deltaTime = 0;          // game seconds of this frame: whole physics steps (0 while the time scale is 0)
    float unscaledDeltaTime = 0;  // real seconds of this frame, clamped
    double time = 0;              // game seconds since launch
    double unscaledTime = 0;      // real seconds since launch
    float timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = 60;     // frames a second the windowed loop is paced to
    // The steady clock as this frame began, headless too: what waits in real time (held log
    // lines and events) are judged by, so that a frame reads the clock once.
    std::chrono::steady_clock::time_point clock{};
};

}  // namespace Platform
