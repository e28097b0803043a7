/*
 * Turns what is on the screen into at most one tap a frame. BeforeFrame looks for a screen's
 * button first; only when there is none does it read the board, follow the rim dots' breathing and
 * ask the forecast for the gap a shot fired now would keep. That gap feeds the statistics and then
 * decides the tap. Pauses, waits and dot tracks are counted in calls, so BeforeFrame has to run
 * once before each engine frame.
 */
#include "bot/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

namespace Trelvik::Pindrift {

namespace {

// A radius that moved by more than this share since the last frame was placed anew (a new board).
constexpr float kJump = 0.03f;
// A gap this far below zero is a certain hit.
constexpr float kSureHit = 0.3f;
constexpr long kMissPatience = 600;

}  // namespace

void Autoplayer::Tap(Platform::Engine& engine, Platform::Vec2 at) {
    Platform::FrameInput input;
    input.Tap(at);
    engine.InjectInput(input);
}

bool Autoplayer::PressScreenButton(Platform::Engine& engine) {
    auto press = [&](const std::string& name) {
        const Platform::Object* object = engine.Find(name);
        if (!object || !object->GetComponent<Platform::UiButton>()) return false;
        const auto* rect = object->GetComponent<Platform::UiRect>();
        if (!rect) return false;
        // 0 stands for no press yet, since frame_ is at least 1 here. With a pause of 20, a press
        // in frame 100 allows the next in frame 120.
        if (tapping && (lastPress_ == 0 || frame_ >= lastPress_ + static_cast<std::uint64_t>(settings_.buttonPause))) {
            Tap(engine, rect->GetScreenRect().Center());
            lastPress_ = frame_;
            ++stats_.buttonPresses;
        }
        // True even when the pause holds the tap back: the button still keeps the board from being
        // played.
        return true;
    };
    for (const std::string& name : closeButtons)
        if (press(name)) return true;
    return press("PlayButton");
}

void Autoplayer::Follow(const BoardReading& reading) {
    // Each rim dot's breathing is followed frame by frame: the rule predicts the next radius, and
    // what is seen corrects it.
    const float angle = reading.turn ? reading.turn->AngleAfter(0, reading.turn->nextMin) : 0.0f;
    states_.clear();
    for (const RimDotSighting& s : reading.rim) {
        const float radius = s.offset.Length();
        // With the ring's present angle taken out, the direction stays the same while the ring
        // turns, and the forecast can add its own angles.
        const Platform::Vec2 unrotated = Platform::Rotate(s.offset, -angle);
        const Platform::Vec2 direction = radius > 0 ? unrotated * (1.0f / radius) : Platform::Vec2{0, -1};
        auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.dot == s.dot; });
        // Follow does not run while a screen button shows, so a track can be out of date when the
        // board returns. A breath moves a radius by 1%, well under the 3% limit.
        if (it == tracks_.end() || it->seen + 1 != frame_ ||
            std::fabs(radius - it->state.breath.radius) > kJump * radius) {
            // New to the board: breathing starts inwards.
            Track t{s.dot, {}, frame_};
            t.state.breath = {radius, true, 0};
            // One inward step back: 1.98 came from 2.
            t.state.previousRadius = radius / 0.99f;
            if (it == tracks_.end())
                tracks_.push_back(t), it = tracks_.end() - 1;
            else
                *it = t;
        } else {
            Breath expected = it->state.breath;
            expected.Step(reading.breath);
            Breath& b = it->state.breath;
            it->state.previousRadius = b.radius;
            // A match keeps the predicted direction and hold count, which the radius alone does
            // not show.
            if (std::fabs(expected.radius - radius) <= 1e-4f * reading.breath.rest) {
                b = expected;
            } else if (radius < b.radius) {
                b = {radius, true, 0};
            } else if (radius > b.radius) {
                b = {radius, false, 0};
            } else {
                // Resting longer than expected: it moves on soon, the other way.
                b = {radius, radius < 0.75f * reading.breath.rest ? false : true, 1};
            }
            // Predicting from the seen radius keeps small differences from adding up.
            b.radius = radius;
        }
        it->seen = frame_;
        it->state.direction = direction;
        it->state.radius = s.radius;
        states_.push_back(it->state);
    }
    std::erase_if(tracks_, [&](const Track& t) { return t.seen != frame_; });
}

void Autoplayer::BeforeFrame(Platform::Engine& engine) {
    ++frame_;
    if (PressScreenButton(engine)) {
        reading_.open = false;
        return;
    }
    const GameManager* game = GameManager::Instance;
    if (!game) {
        reading_.open = false;
        return;
    }
    // Kept before ReadBoard overwrites it. A board that returns from behind a screen counts as
    // newly opened.
    const bool wasOpen = reading_.open;
    ReadBoard(*game, static_cast<float>(Platform::Time::kStep), reading_);
    Follow(reading_);
    if (!reading_.open) {
        wait_ = 0;
        return;
    }
    if (!wasOpen) {
        ++boards_;
        boardFrames_ = 0;
        missed_ = false;
    }
    ++boardFrames_;

    // A board that offers no sure hit soon is played straight.
    const bool miss = settings_.missEvery > 0 && boards_ % settings_.missEvery == 0 && !missed_ &&
                      !reading_.rim.empty() && boardFrames_ < kMissPatience;
    // The forecast stops at the first gap under the floor. With a floor of 0 it could stop at -0.1
    // and never show a sure hit, so a wanted miss lowers the floor to -0.3.
    gap_ = reading_.rim.empty() ? std::numeric_limits<float>::max()
                                : forecast_.Clearance(reading_.center, *reading_.turn, states_, reading_.breath,
                                                      reading_.shot, miss ? -kSureHit : settings_.gapFloor);
    ++stats_.openFrames;
    if (gap_ > 0) {
        ++stats_.clearFrames;
        wait_ = 0;
    } else {
        stats_.longestWait = std::max(stats_.longestWait, ++wait_);
    }

    const auto spacing = static_cast<std::uint64_t>(ShotSpacingFrames(reading_.shot));
    // For a radius of 0.5 and 0.25 units a frame the spacing is 7 frames: a tap in frame 100
    // allows the next in frame 107. The statistics above count the frames between as well.
    if (!tapping || (lastTap_ != 0 && frame_ < lastTap_ + spacing)) return;
    // A gap of 0.1 counts as clear above, yet is not taken with the default margin of 0.15.
    if (miss ? gap_ >= -kSureHit : gap_ <= settings_.margin) return;
    missed_ = missed_ || miss;
    // The middle of the screen: clear of every button.
    Tap(engine, {static_cast<float>(engine.ScreenWidth()) * 0.5f, static_cast<float>(engine.ScreenHeight()) * 0.5f});
    lastTap_ = frame_;
    ++stats_.taps;
}

}  // namespace Trelvik::Pindrift
