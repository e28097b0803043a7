#include "core/Level.h"

#include "flow/Constant.h"
#include "platform/engine/Preferences.h"

namespace Trelvik::Pindrift {
namespace {

using Platform::Ease;

// Easing bands: the first row whose bound B satisfies number < offset + B gives the curve.
struct EaseBand {
    int bound;
    Ease curve;
};

constexpr EaseBand kEaseBands[] = {
    {30, Ease::Linear},      {50, Ease::InCirc},       {70, Ease::InQuad},       {90, Ease::OutCirc},
    {110, Ease::InOutQuart}, {130, Ease::InQuint},     {150, Ease::OutSine},     {170, Ease::InOutExpo},
    {190, Ease::InCirc},     {210, Ease::OutBounce},   {230, Ease::InOutQuint},  {250, Ease::InExpo},
    {270, Ease::OutQuart},   {290, Ease::InOutQuad},   {310, Ease::InSine},      {330, Ease::OutExpo},
    {350, Ease::InOutCubic}, {370, Ease::InBounce},    {390, Ease::OutQuint},    {410, Ease::InOutSine},
    {430, Ease::InQuart},    {450, Ease::OutQuad},     {470, Ease::InOutCirc},   {490, Ease::InCubic},
    {510, Ease::OutCubic},   {530, Ease::InOutBounce},
};

}  // namespace

Level::Level(int number) : levelNumber(number) {
    // C++ remainders take the dividend's sign, as the formula expects.
    const int a = number % 5;
    const int half = maxLevel / 2;
    bool breathes = false;

    // The first four levels are hand-set; from 5 on the counts repeat with period 5.
    switch (number) {
    case 1: numberDotsToCreate = 6; numberDotsOnCircle = 0; break;
    case 2: numberDotsToCreate = 6; numberDotsOnCircle = 2; break;
    case 3: numberDotsToCreate = 6; numberDotsOnCircle = 3; break;
    case 4: numberDotsToCreate = 6; numberDotsOnCircle = 5; break;
    default:
        numberDotsToCreate = a + 5;
        numberDotsOnCircle = 6 - a;
        breathes = number >= 6;
        break;
    }

    // Single precision on purpose: stored records carry exactly these floats.
    sizeRayonRation = 1.0f - static_cast<float>(9 - number % 10) / 10.0f;

    const bool odd = number % 2 != 0;
    rotateDelay = static_cast<float>(odd ? 15 - a : 10 + a);

    // The second half of the table turns back and forth and runs the easing bands again.
    int offset = 0;
    if (number > half) {
        rotateLoopType = Platform::LoopType::Yoyo;
        offset = half;
    } else {
        rotateLoopType = Platform::LoopType::Incremental;
    }

    smoothDecal = breathes && !odd;

    for (const EaseBand& band : kEaseBands) {
        if (number < offset + band.bound) {
            rotateEaseType = band.curve;
            break;
        }
    }
    // Past the last band the default curve stays.

    if (number > maxLevel) {
        Platform::Preferences& prefs = Platform::Preferences::Current();
        prefs.SetInt(Constant::LEVEL_UNLOCKED, maxLevel);
        prefs.SetInt(Constant::LAST_LEVEL_PLAYED, maxLevel);
        // Progress is flushed right after each change.
        prefs.Save();
    }
}

}  // namespace Trelvik::Pindrift
