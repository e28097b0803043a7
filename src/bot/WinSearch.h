#pragma once
// Is a level winnable at all? A depth-first search over tap frames, shot by shot: for each shot,
// every frame of one full turning step of the ring from the moment it may be fired. A frame
// whose forecast gap is far below zero (deeper than the forecast can be wrong) is blocked; every
// other one is played for real, best gap first, in a fresh run that replays the taps before it
// (runs are repeatable with their seed). The level is unwinnable only when no branch is left.
#include <string>
#include <vector>

#include "bot/LevelRun.h"

namespace Trelvik::Pindrift {

struct WinSearchResult {
    enum class Verdict { Winnable, Unwinnable, Undecided };
    Verdict verdict = Verdict::Undecided;
    std::vector<long> taps;  // Winnable: the frames of a winning sequence
    int blockedShot = 0;     // the shot that no frame of the step cleared, furthest reached
    int windowFrames = 0;    // frames of that step
    float bestGap = 0;       // the widest forecast gap seen there
    int runs = 0;            // runs played
    std::string Why() const;
};

struct WinSearchLimits {
    int runBudget = 400;      // runs before the verdict is Undecided
    float blockedBelow = -0.1f;
    long frameLimit = 60 * 300;
};

WinSearchResult SearchForWin(const LevelRunSetup& setup, WinSearchLimits limits = {});

}  // namespace Trelvik::Pindrift
