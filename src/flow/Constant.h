#pragma once
// The progress keys and the common transition duration.

namespace Trelvik::Pindrift {

struct Constant {
    static constexpr const char* LAST_LEVEL_PLAYED = "LEVEL_PLAYED";
    static constexpr const char* LEVEL_UNLOCKED = "LEVEL";
    static constexpr float DELAY_TRANSITION = 0.3f;
};

}  // namespace Trelvik::Pindrift
