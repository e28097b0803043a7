#pragma once
// Easing curves and loop types of tweens. The numbers are the ones stored level records carry,
// so they must never be renumbered.

namespace Platform {

enum class Ease : int {
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

// How a looping tween starts its next round: from the start again, back and forth, or on from
// where the last round ended.
enum class LoopType : int {
    Restart = 0,
    Yoyo = 1,
    Incremental = 2,
};

}  // namespace Platform
