#pragma once
// Where a frame's time goes: Engine::Frame marks the end of each of its phases, and while
// profiling is on each phase's time is added up and its worst kept. Off, a mark is one test.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// The phases of Engine::Frame, in the order it runs them.
enum class FramePhase : std::uint8_t {
    Input,
    Services,
    FrameCalls,
    Routines,
    Tweens,
    Physics,
    Particles,
    Drawing,
    EndOfFrame,
    Frees,
    StorageWrites,
};
inline constexpr std::array<std::string_view, 11> kFramePhaseNames{
    "input", "services and tasks", "per-frame calls", "routines", "tweens", "physics and contacts",
    "particles", "drawing", "end-of-frame routines", "deferred frees", "storage writes",
};
static_assert(kFramePhaseNames.size() == static_cast<std::size_t>(FramePhase::StorageWrites) + 1);

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void BeginFrame() {
        if (!enabled_) return;
        ++frames_;
        mark_ = Clock::now();
    }
    // The time since the previous mark belongs to `phase`.
    void EndPhase(FramePhase phase) {
        if (!enabled_) return;
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - mark_).count();
        mark_ = now;
        Figures& f = figures_[static_cast<std::size_t>(phase)];
        f.total += seconds;
        if (seconds > f.worst) f.worst = seconds;
    }

    // A header, then one row per phase: its name, mean and worst milliseconds per frame.
    std::string Table() const;

private:
    struct Figures {
        double total = 0;  // seconds
        double worst = 0;
    };
    bool enabled_ = false;
    std::uint64_t frames_ = 0;
    Clock::time_point mark_;
    std::array<Figures, kFramePhaseNames.size()> figures_{};
};

}  // namespace Platform
