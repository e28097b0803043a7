#pragma once
// One level's parameters. Levels are not designed one by one: the constructor from a level
// number is the generator, and the level table holds its records for levels 1 to maxLevel.
#include "platform/tween/Ease.h"

namespace Trelvik::Pindrift {

struct Level {
    // Number of the last generated level.
    static constexpr int maxLevel = 1200;
    // The most dots the board lays out on the game's portrait screen (9:16, 40 units high, dots
    // 1 unit wide): the column down to the bottom edge, the rim side by side round the ring.
    static constexpr int maxDotsToCreate = 9;
    static constexpr int maxDotsOnCircle = 42;

    int levelNumber = 0;           // its parity also sets the ring's turning direction
    bool smoothDecal = false;      // the rim dots breathe in and out
    int numberDotsToCreate = 0;    // dots in the column; all must reach the target to win
    int numberDotsOnCircle = 0;    // obstacle dots on the rim at the start
    float sizeRayonRation = 1.0f;  // kept with the record; nothing in play reads it
    float rotateDelay = 6.0f;      // seconds per turning step
    Platform::Ease rotateEaseType = Platform::Ease::InCirc;
    Platform::LoopType rotateLoopType = Platform::LoopType::Incremental;

    Level() = default;

    // Computes every field from the level number. A number above maxLevel also resets the
    // stored progress ("LEVEL" and "LEVEL_PLAYED") to maxLevel.
    explicit Level(int number);

    friend bool operator==(const Level&, const Level&) = default;
};

}  // namespace Trelvik::Pindrift
