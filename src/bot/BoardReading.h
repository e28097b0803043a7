#pragma once
// What a watching player knows of the board after a frame: is a level open to shots, the ring's
// turning step, where the rim dots are and how they breathe, where a shot starts, how fast it
// flies and where the target takes it. Read only: nothing here changes the game.
#include <optional>
#include <vector>

#include "bot/RingForecast.h"

namespace Trelvik::Pindrift {

class DotManager;
class GameManager;

struct RimDotSighting {
    const DotManager* dot = nullptr;
    Platform::Vec2 offset;  // from the ring's centre, world units
    float radius = 0.5f;
};

struct BoardReading {
    bool open = false;  // a level is in play and a tap would shoot
    int level = 0;      // as played
    int shotsLeft = 0;
    Platform::Vec2 center;
    std::optional<TurnForecast> turn;  // none while the ring stands
    std::vector<RimDotSighting> rim;
    BreathRule breath;
    ShotFlight shot;
};

// frameStep: seconds of game time a frame.
void ReadBoard(const GameManager& game, float frameStep, BoardReading& out);

}  // namespace Trelvik::Pindrift
