#pragma once
// A player that plays by itself (--autoplay), through the same taps a person makes. Before each
// frame it looks at the screen: an open screen it closes with its close button, the main screen it
// leaves with Play, and on an open board it taps when a shot fired now would clear every rim dot,
// as the ring's turning step and the dots' breathing will place them during the flight. It waits
// through losses and the slides between levels, and never presses anything else (no video skips).
#include <cstdint>
#include <string>
#include <vector>

#include "bot/BoardReading.h"
#include "bot/RingForecast.h"

namespace Platform {
class Engine;
}

namespace Trelvik::Pindrift {

class Autoplayer {
public:
    struct Settings {
        float margin = 0.15f;     // world units of gap a shot must keep from every rim dot
        int buttonPause = 20;     // frames between two presses of buttons
        // 0: never; n: on every nth board one shot goes into a rim dot on purpose, so that a long
        // run walks the loss path too.
        int missEvery = 0;
        // Gaps below this are not worked out further (see ShotForecast): 0 decides every tap and
        // every statistic; the search wants them all.
        float gapFloor = 0;
    };
    // What it saw of open boards: frames watched, frames a shot would have passed (a gap above
    // zero), the longest run of frames without one, and its taps.
    struct Stats {
        long openFrames = 0;
        long clearFrames = 0;
        long longestWait = 0;
        long taps = 0;
        long buttonPresses = 0;
    };

    Autoplayer() = default;
    explicit Autoplayer(Settings settings) : settings_(settings) {}

    // Screens it closes when they show: the object names of their close buttons. A screen the
    // game adds joins with its close button's name.
    std::vector<std::string> closeButtons{"TransClose", "SettingClose", "MissionClose", "RateClose", "UnlockClose",
                                          "ReviewLater", "AccessClose"};
    // False: it only watches (and keeps its statistics), tapping nothing.
    bool tapping = true;

    // Looks at the board after the last frame and hands the coming frame its tap, if any.
    void BeforeFrame(Platform::Engine& engine);

    const Stats& GetStats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    // The gap a shot fired in the coming frame would keep (very large with no rim dots; below the
    // gap floor, some value below it); valid while the board is open.
    float Gap() const { return gap_; }
    bool BoardOpen() const { return reading_.open; }
    const BoardReading& Reading() const { return reading_; }

private:
    struct Track {
        const void* dot;
        RimDotState state;
        std::uint64_t seen;
    };
    bool PressScreenButton(Platform::Engine& engine);
    void Follow(const BoardReading& reading);
    void Tap(Platform::Engine& engine, Platform::Vec2 at);

    Settings settings_;
    Stats stats_;
    BoardReading reading_;
    ShotForecast forecast_;
    std::vector<Track> tracks_;
    std::vector<RimDotState> states_;
    std::uint64_t frame_ = 0;
    std::uint64_t lastTap_ = 0;
    std::uint64_t lastPress_ = 0;
    long boards_ = 0;
    long boardFrames_ = 0;
    bool missed_ = false;
    long wait_ = 0;
    float gap_ = 0;
};

}  // namespace Trelvik::Pindrift
