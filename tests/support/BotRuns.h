#pragma once
// Headless runs of one level for the bot's tests: the forecast's gap frame by frame without a tap,
// and a run with one tap at a chosen frame.
#include <optional>
#include <string>
#include <vector>

#include "bot/Autoplayer.h"
#include "bot/LevelRun.h"
#include "support/ScratchFolder.h"

namespace TestSupport {

inline Trelvik::Pindrift::LevelRunSetup RunSetup(const ScratchFolder& folder, int level, std::uint64_t seed = 3,
                                                 std::optional<std::string> levelData = std::nullopt) {
    return {level, seed, folder.Path() / "run", PINDRIFT_ASSETS_DIR, std::move(levelData)};
}

// Frame numbers start at 1; Play is pressed before frame 1. gaps[f] is the forecast gap of a tap
// in frame f (nothing where the board is closed).
struct Watched {
    std::vector<std::optional<float>> gaps;
    long opened = 0;
};

inline Watched WatchLevel(const Trelvik::Pindrift::LevelRunSetup& setup, long frames) {
    Trelvik::Pindrift::LevelRun run(setup);
    Trelvik::Pindrift::Autoplayer watch;
    watch.tapping = false;
    Watched out;
    out.gaps.resize(static_cast<std::size_t>(frames) + 1);
    for (long f = 1; f <= frames; ++f) {
        watch.BeforeFrame(run.GetEngine());
        if (f == 1) run.PressButton("PlayButton");
        if (watch.BoardOpen()) {
            out.gaps[static_cast<std::size_t>(f)] = watch.Gap();
            if (out.opened == 0) out.opened = f;
        }
        run.Frame();
    }
    return out;
}

// Whether one shot tapped in `frame` reaches the target (false: the level is lost).
inline bool ShotAt(const Trelvik::Pindrift::LevelRunSetup& setup, long frame) {
    Trelvik::Pindrift::LevelRun run(setup);
    for (long f = 1; f <= frame + 120; ++f) {
        if (f == 1) run.PressButton("PlayButton");
        if (f == frame) run.TapMiddle();
        run.Frame();
        if (run.Lost()) return false;
        if (run.DotsHome() > 0) return true;
    }
    return false;
}

}  // namespace TestSupport
