#include "bot/RingForecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Trelvik::Pindrift {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Sample spacing along a physics step, world units: well under a dot's radius.
constexpr float kSampleSpacing = 0.08f;
// How much closer a dot may come at a next target between two that are tried, world units.
constexpr float kTargetSlack = 0.01f;

float Blend(float start, float end, float progress, Platform::Ease ease) {
    if (progress >= 1) return end;
    return start + (end - start) * Platform::Evaluate(ease, std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace

int ShotSpacingFrames(const ShotFlight& shot) {
    // A shot gap of this much beyond touching, so that neither the next shot's start nor rounding
    // lets them meet.
    constexpr float kSpare = 0.3f;
    const float stride = shot.speed * shot.frameStep;
    if (stride <= 0) return 1;
    return static_cast<int>(std::ceil((2 * shot.radius + kSpare) / stride)) + 1;
}

void Breath::Step(const BreathRule& rule) {
    if (!rule.on) return;
    if (hold > 0 && --hold > 0) return;
    radius *= goingIn ? 0.99f : 1.01f;
    if (goingIn && radius < 0.5f * rule.rest) {
        goingIn = false;
        hold = rule.innerHold;
    } else if (!goingIn && radius > rule.rest) {
        goingIn = true;
        hold = rule.outerHold;
    }
}

int TurnForecast::FramesToStepEnd() const {
    // The tweens add the frame's step in single precision: so does this.
    float t = elapsed;
    for (int frame = 0; frame < 1 << 20; ++frame) {
        t += frameStep;
        if (t >= duration) return frame;
    }
    return 1 << 20;
}

float TurnForecast::AngleAfter(int frames, int nextTarget) const {
    float t = elapsed;
    for (int k = 1; k <= frames; ++k) {
        t += frameStep;
        if (t < duration) continue;
        // This frame ends the step; the next one starts from here, at its time 0.
        const int after = frames - k;
        if (after == 0) return end;
        float t2 = 0;
        for (int i = 0; i < after; ++i) t2 += frameStep;
        const float from = Platform::NormalizeDegrees(end);
        return Blend(from, direction * static_cast<float>(nextTarget), t2 / duration, ease);
    }
    return Blend(start, end, t / duration, ease);
}

float ShotForecast::FlightGap(Platform::Vec2 center, const std::vector<RimDotState>& dots, const ShotFlight& shot,
                              int fromStep, int steps, float floor) const {
    float gap = std::numeric_limits<float>::max();
    const float stride = shot.speed * shot.frameStep;
    const std::size_t perDot = static_cast<std::size_t>(steps) + 2;
    float reach = 0;
    for (std::size_t d = 0; d < dots.size(); ++d)
        for (int k = -1; k <= steps; ++k) reach = std::max(reach, radii_[d * perDot + static_cast<std::size_t>(k + 1)]);
    // Physics step j of the flight: the shot moves from j to j + 1 strides while the ring turns
    // from angle j - 1 to j (the frame's turn comes first) and each dot's radius goes from its
    // value two frame-ends back to the last one (breathing runs after the step).
    for (int j = fromStep; j < steps; ++j) {
        const float a0 = angles_[static_cast<std::size_t>(j)], a1 = angles_[static_cast<std::size_t>(j + 1)];
        const float motion = stride + std::fabs(a1 - a0) * kPi / 180.0f * reach;
        const int samples = std::clamp(static_cast<int>(std::ceil(motion / kSampleSpacing)), 4, 256);
        for (int s = 1; s <= samples; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(samples);
            const Platform::Vec2 at{shot.start.x, shot.start.y + (static_cast<float>(j) + u) * stride};
            // One turn for every dot of this instant.
            const float angle = (a0 + (a1 - a0) * u) * kPi / 180.0f;
            const float c = std::cos(angle), sn = std::sin(angle);
            for (std::size_t d = 0; d < dots.size(); ++d) {
                const float r0 = radii_[d * perDot + static_cast<std::size_t>(j)];
                const float r1 = radii_[d * perDot + static_cast<std::size_t>(j + 1)];
                const Platform::Vec2 q = dots[d].direction * (r0 + (r1 - r0) * u);
                const Platform::Vec2 p = center + Platform::Vec2{q.x * c - q.y * sn, q.x * sn + q.y * c};
                gap = std::min(gap, (p - at).Length() - shot.radius - dots[d].radius);
            }
            if (gap < floor) return gap;
        }
    }
    return gap;
}

float ShotForecast::Clearance(Platform::Vec2 center, const TurnForecast& turn, const std::vector<RimDotState>& dots,
                              const BreathRule& rule, const ShotFlight& shot, float floor) {
    if (dots.empty() || shot.speed <= 0) return std::numeric_limits<float>::max();
    // The flight that matters: until the target takes the shot, or it is past every dot.
    float outer = 0, widest = 0;
    for (const RimDotState& d : dots) {
        outer = std::max({outer, d.breath.radius, rule.on ? rule.rest * 1.02f : 0.0f});
        widest = std::max(widest, d.radius);
    }
    const float endY = std::min(shot.endY, center.y + outer + widest + shot.radius);
    const float stride = shot.speed * shot.frameStep;
    const int steps = std::max(1, static_cast<int>(std::ceil((endY - shot.start.y) / stride)));

    const std::size_t perDot = static_cast<std::size_t>(steps) + 2;
    radii_.resize(dots.size() * perDot);
    for (std::size_t d = 0; d < dots.size(); ++d) {
        Breath b = dots[d].breath;
        radii_[d * perDot] = dots[d].previousRadius;
        radii_[d * perDot + 1] = b.radius;
        for (int k = 1; k <= steps; ++k) {
            b.Step(rule);
            radii_[d * perDot + static_cast<std::size_t>(k + 1)] = b.radius;
        }
    }

    // angles_[k]: the angle after k more frames. Up to the step's end it does not depend on the
    // next target; after it, every target the draw may give is tried.
    angles_.resize(static_cast<std::size_t>(steps) + 1);
    const int stepEnd = turn.FramesToStepEnd() + 1;  // frames after which the step has ended
    float t = turn.elapsed;
    angles_[0] = Blend(turn.start, turn.end, t / turn.duration, turn.ease);
    const int known = std::min(steps, stepEnd);
    for (int k = 1; k <= known; ++k) {
        t += turn.frameStep;
        angles_[static_cast<std::size_t>(k)] = k == stepEnd ? turn.end : Blend(turn.start, turn.end, t / turn.duration, turn.ease);
    }
    const float before = FlightGap(center, dots, shot, 0, known, floor);
    if (known == steps || before < floor) return before;

    // Targets a few degrees apart put the dots almost in the same places early in a step: how far
    // a dot can move per degree of target bounds the gap between the targets tried, which are
    // spaced so that this is at most kTargetSlack.
    float reach = 0;
    for (const RimDotState& d : dots) reach = std::max(reach, d.breath.radius * 1.3f);
    float progress = 0, t1 = 0;
    for (int k = stepEnd + 1; k <= steps; ++k) {
        t1 += turn.frameStep;
        progress = std::max(progress, std::fabs(Platform::Evaluate(turn.ease, std::min(t1 / turn.duration, 1.0f))));
    }
    const float perDegree = std::max(progress * kPi / 180.0f * reach, 1e-6f);
    const float span = static_cast<float>(turn.nextEnd - 1 - turn.nextMin);
    const float spacing = std::clamp(2 * kTargetSlack / perDegree, 1.0f, std::max(span, 1.0f));
    const int tries = static_cast<int>(std::ceil(span / spacing)) + 1;
    const float slack = perDegree * spacing * 0.5f;

    float worst = before;
    const float from = Platform::NormalizeDegrees(turn.end);
    for (int i = 0; i < tries; ++i) {
        const float target = std::min(static_cast<float>(turn.nextMin) + (static_cast<float>(i) + 0.5f) * spacing,
                                      static_cast<float>(turn.nextEnd - 1));
        float t2 = 0;
        for (int k = stepEnd + 1; k <= steps; ++k) {
            t2 += turn.frameStep;
            angles_[static_cast<std::size_t>(k)] = Blend(from, turn.direction * target, t2 / turn.duration, turn.ease);
        }
        worst = std::min(worst, FlightGap(center, dots, shot, known, steps, floor + slack) - slack);
        if (worst < floor) break;
    }
    return worst;
}

}  // namespace Trelvik::Pindrift
