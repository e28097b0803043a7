#pragma once
// Where the ring's dots will be over the next frames, and how close a shot fired now would come
// to them. Plain data in, numbers out: what the board shows (the turning step, the dots' places
// and breathing, the shot's start and speed) is read elsewhere.
#include <limits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

namespace Trelvik::Pindrift {

// How rim dots breathe: 1 % of their radius a frame in to half the rest radius, a pause, 1 % a
// frame out past the rest radius, a pause. Pauses in frames.
struct BreathRule {
    bool on = false;
    float rest = 0;
    int innerHold = 1;
    int outerHold = 1;
};

// One rim dot's breathing state; Step() is one frame's end.
struct Breath {
    float radius = 0;
    bool goingIn = true;  // during a pause: the way it goes next
    int hold = 0;         // frames of pause left

    void Step(const BreathRule& rule);
};

// The ring's turning step as the running sequence shows it, and what follows it: a new step from
// where this one ended, as long, with the same ease, to a whole angle in [nextMin, nextEnd)
// times the direction.
struct TurnForecast {
    float start = 0, end = 0;  // degrees
    float duration = 1;        // seconds
    float elapsed = 0;         // after the last frame
    Platform::Ease ease = Platform::Ease::Linear;
    float frameStep = 1.0f / 60.0f;
    float direction = 1;
    int nextMin = 360, nextEnd = 520;

    // The frame (counted from the coming one, 0) in which the current step ends.
    int FramesToStepEnd() const;
    // The angle after `frames` more frames (0: now); nextTarget is the next step's |end|.
    float AngleAfter(int frames, int nextTarget) const;
};

struct RimDotState {
    Platform::Vec2 direction;  // unit vector of its place in the ring, before the turn
    float previousRadius = 0;  // a frame ago
    Breath breath;             // now
    float radius = 0.5f;       // its collider's
};

struct ShotFlight {
    Platform::Vec2 start;     // where the shot sits when fired
    float speed = 50;         // units a second, straight up
    float radius = 0.5f;
    float endY = 0;           // it is gone once it reaches here (the target takes it)
    float frameStep = 1.0f / 60.0f;
};

// Frames between two taps so that the shots never meet in flight.
int ShotSpacingFrames(const ShotFlight& shot);

// The closest a shot fired in the coming frame comes to any rim dot, as a gap between the circles
// (negative: they touch), the worst over every target the next step may draw when the current one
// ends during the flight. ringCenter is the pivot's world place. Once the gap is below `floor`
// the answer is that much known: the search stops there and answers some gap below it.
class ShotForecast {
public:
    float Clearance(Platform::Vec2 ringCenter, const TurnForecast& turn, const std::vector<RimDotState>& dots,
                    const BreathRule& rule, const ShotFlight& shot,
                    float floor = -std::numeric_limits<float>::infinity());

private:
    float FlightGap(Platform::Vec2 ringCenter, const std::vector<RimDotState>& dots, const ShotFlight& shot,
                    int fromStep, int steps, float floor) const;

    // Scratch, kept between calls so deciding allocates nothing once warm.
    std::vector<float> radii_;   // per dot, frames -1 .. steps
    std::vector<float> angles_;  // frames -1 .. steps
};

}  // namespace Trelvik::Pindrift
