#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/tween/TweenTestSupport.h"

namespace {

using namespace Platform;
using TweenTest::Frames;

TEST(Tweens, DefaultEaseIsOutQuadAndTheEndIsExact) {
    Tweens tweens;
    TweenTest::Value x{2};
    int completed = 0;
    TweenHandle h = tweens.Play(FloatTween(x.Get(), x.Set(), 0.3f, 1.0f), {.onComplete = [&] { ++completed; }});
    EXPECT_TRUE(h.IsActive());
    Frames(tweens, 4);  // half way
    // No ease was set, so out-quad applies: at half the time it has covered 1 - 0.5 * 0.5 = 0.75
    // of the way, which gives 2 - 1.7 * 0.75 = 0.725.
    EXPECT_NEAR(x.v, 2 + (0.3f - 2) * 0.75f, 1e-6f);
    Frames(tweens, 4);
    // Compared exactly, because the last write has to be the end value itself and not a sum that
    // rounds near it.
    EXPECT_EQ(x.v, 0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    // Frames after the end must not report completion a second time.
    Frames(tweens, 4);
    EXPECT_EQ(completed, 1);
}

TEST(Tweens, VectorAndColourTweensMoveEveryChannel) {
    Tweens tweens;
    TweenTest::Position pos{{1, 2, 3}};
    Vec2 v2{0, 10};
    Color c{0, 0, 0, 0};
    tweens.Play(Vec3Tween(pos.Get(), pos.Set(), {5, -2, 3}, 1).SetEase(Ease::Linear));
    tweens.Play(Vec2Tween([&] { return v2; }, [&](Vec2 v) { v2 = v; }, {4, 0}, 1).SetEase(Ease::Linear));
    tweens.Play(ColorTween([&] { return c; }, [&](Color x) { c = x; }, {1, 0.88f, 0.78f, 0.7f}, 1).SetEase(Ease::Linear));
    // Two frames are a quarter of the way: x goes from 1 to 2 of 5, y from 2 to 1, and alpha
    // reaches 0.7 * 0.25 = 0.175. The z channel starts at its end value and must not stir.
    Frames(tweens, 2);
    EXPECT_NEAR(pos.p.x, 2, 1e-6f);
    EXPECT_NEAR(pos.p.y, 1, 1e-6f);
    EXPECT_EQ(pos.p.z, 3);
    EXPECT_NEAR(v2.x, 1, 1e-6f);
    EXPECT_NEAR(v2.y, 7.5f, 1e-6f);
    EXPECT_NEAR(c.a, 0.175f, 1e-6f);
    Frames(tweens, 6);
    EXPECT_EQ(pos.p, (Vec3{5, -2, 3}));
    EXPECT_EQ(c, (Color{1, 0.88f, 0.78f, 0.7f}));
}

TEST(Tweens, ZeroLengthTweenAppliesAtOnceAndTheNextReadsItsValue) {
    // The window animation's pattern: jump to -720, then slide from there to 0.
    Tweens tweens;
    TweenTest::Value x{720};
    int completed = 0;
    // With no duration the value is written and onComplete runs before Play returns.
    tweens.Play(FloatTween(x.Get(), x.Set(), -720, 0), {.onComplete = [&] { ++completed; }});
    EXPECT_EQ(x.v, -720);
    EXPECT_EQ(completed, 1);
    tweens.Play(FloatTween(x.Get(), x.Set(), 0, 1).SetEase(Ease::Linear));
    Frames(tweens, 4);
    EXPECT_NEAR(x.v, -360, 1e-4f);
    // Just the slide is left: the jump doesn't stay behind as an active tween.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(Tweens, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    Tweens tweens;
    TweenTest::Value alpha{1};
    // The start value equals the end value when this is made, so a tween that read its start too
    // early would show no change at all.
    tweens.Play(FloatTween(alpha.Get(), alpha.Set(), 1, 0.5f).SetEase(Ease::Linear), {.delay = 0.5f});
    Frames(tweens, 2);
    EXPECT_EQ(alpha.v, 1);  // still waiting: nothing written
    alpha.v = 0;            // the fade-out that ran meanwhile
    Frames(tweens, 2);      // the delay ends exactly here
    EXPECT_EQ(alpha.v, 0);
    Frames(tweens, 2);
    EXPECT_NEAR(alpha.v, 0.5f, 1e-6f);  // from 0, not from the 1 it held when made
    Frames(tweens, 2);
    EXPECT_EQ(alpha.v, 1);
}

TEST(Tweens, RealTimeRunsUnderTimeScaleZeroAndScaledDoesNot) {
    Tweens tweens;
    TweenTest::Value scaled, real;
    int realCalls = 0, scaledCalls = 0;
    tweens.Play(FloatTween(scaled.Get(), scaled.Set(), 10, 1));
    tweens.Play(FloatTween(real.Get(), real.Set(), 10, 1).SetEase(Ease::Linear), {.realTime = true});
    tweens.DelayedCall(0.1f, [&] { ++realCalls; }, true);
    tweens.DelayedCall(0.1f, [&] { ++scaledCalls; }, false);
    // The first delta is scaled time and the second real time. Four frames give 0.5 s of real
    // time, so the linear tween is at 5 of 10, and the real-time call, due at 0.1 s, has fired
    // once and not again.
    Frames(tweens, 4, 0.0f, 0.125f);  // time scale 0
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(scaled.v, 0);
    EXPECT_NEAR(real.v, 5, 1e-5f);
    // One frame of 0.125 s is already more than the 0.1 s that the scaled call has been waiting
    // for.
    Frames(tweens, 1, 0.125f, 0.125f);  // time runs again
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_GT(scaled.v, 0);
}

TEST(Tweens, KillTargetReachesOnlyThatTargetsTweens) {
    Tweens tweens;
    TweenTest::Value dotX, dotAlpha, otherX;
    int dummyTransform = 0, dotSprite = 0, otherTransform = 0;  // their addresses are the keys
    int completed = 0;
    tweens.Play(FloatTween(dotX.Get(), dotX.Set(), 10, 1).SetTarget(&dummyTransform),
                {.onComplete = [&] { ++completed; }});
    // The key is set on the tween inside the sequence and not on the sequence, yet the kill must
    // find it. With endless loops it would otherwise go on writing dotX for good.
    tweens.Play(Sequence().Append(FloatTween(dotX.Get(), dotX.Set(), 5, 2).SetTarget(&dummyTransform)).SetLoops(-1));
    tweens.Play(FloatTween(dotAlpha.Get(), dotAlpha.Set(), 10, 1).SetTarget(&dotSprite));
    tweens.Play(FloatTween(otherX.Get(), otherX.Set(), 10, 1).SetTarget(&otherTransform));
    Frames(tweens, 2);
    const float frozen = dotX.v;

    EXPECT_EQ(tweens.KillTarget(&dummyTransform), 2);
    EXPECT_EQ(completed, 0);  // killed, not completed
    EXPECT_FALSE(tweens.HasTweens(&dummyTransform));
    EXPECT_TRUE(tweens.HasTweens(&dotSprite));
    // Ten frames in all are 1.25 s, so the tweens with other keys finish while dotX stays where
    // the kill left it.
    Frames(tweens, 8);
    EXPECT_EQ(dotX.v, frozen);
    EXPECT_EQ(dotAlpha.v, 10);
    EXPECT_EQ(otherX.v, 10);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

// KillTarget finds a runner by the key it was listed with: that key must follow the runner as
// the list is compacted and its slot reused, and a runner of several keys answers to each.
TEST(Tweens, KillTargetFindsEveryKeyOfARunnerThroughReleasesAndReuse) {
    Tweens tweens;
    TweenTest::Value x;
    int a = 0, b = 0, s = 0, d = 0;  // their addresses are the keys
    const auto tween = [&](const void* target) { return FloatTween(x.Get(), x.Set(), 1, 1).SetTarget(target); };
    const auto twoKeys = [&] { return Sequence().Append(tween(&a)).Append(tween(&b)).SetLoops(-1); };
    tweens.Play(tween(&d));  // released below: later entries move down the list
    tweens.Play(twoKeys());
    tweens.Play(twoKeys());
    tweens.Play(Sequence().Append(tween(nullptr)).Append(tween(&a)).SetTarget(&s).SetLoops(-1));
    tweens.DelayedCall(5, [] {}, false, &d);
    EXPECT_EQ(tweens.KillTarget(&d), 2);
    EXPECT_EQ(tweens.ActiveCount(), 3);

    EXPECT_EQ(tweens.KillTarget(&b), 2);
    EXPECT_TRUE(tweens.HasTweens(&a));  // the keyed sequence animates a too
    EXPECT_EQ(tweens.KillTarget(&s), 1);
    EXPECT_FALSE(tweens.HasTweens(&a));

    // Freed slots taken again under other keys: the old keys reach nothing.
    tweens.Play(tween(&s));
    tweens.Play(tween(&a));
    EXPECT_EQ(tweens.KillTarget(&b), 0);
    EXPECT_EQ(tweens.KillTarget(&d), 0);
    EXPECT_EQ(tweens.KillTarget(&a), 1);
    EXPECT_TRUE(tweens.HasTweens(&s));

    // A completion that starts a tween of the same key mid-kill: that one is not this call's.
    tweens.Play(tween(&b), {.onComplete = [&] { tweens.Play(tween(&b)); }});
    EXPECT_EQ(tweens.KillTarget(&b, true), 1);
    EXPECT_TRUE(tweens.HasTweens(&b));
    EXPECT_EQ(tweens.KillTarget(&b), 1);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

// KillTarget answers a key no entry has without walking the list: keys that share a hash must stay
// reachable as others of their hash are released, and released keys must answer none.
TEST(Tweens, KillTargetReachesEveryLiveKeyAmongManyAsOthersAreReleased) {
    Tweens tweens;
    std::vector<float> values(300);  // their addresses are the keys: many more than the hash has room for
    for (std::size_t i = 0; i < values.size(); ++i)
        tweens.Play(FieldTween(values[i], 1, i % 3 == 0 ? 0.25f : 10.0f).SetTarget(&values[i]));
    Frames(tweens, 4);  // the short ones have ended and been released
    int live = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool ended = i % 3 == 0;
        ASSERT_EQ(tweens.KillTarget(&values[i]), ended ? 0 : 1) << i;
        live += ended ? 0 : 1;
        ASSERT_EQ(tweens.KillTarget(&values[i]), 0) << i;  // killed just now
    }
    EXPECT_EQ(live, 200);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    tweens.Play(FieldTween(values[7], 0, 1).SetTarget(&values[7]));  // a freed slot taken again
    EXPECT_TRUE(tweens.HasTweens(&values[7]));
    EXPECT_EQ(tweens.KillTarget(&values[7]), 1);
}

// A release compacts the play list from the first killed entry on: each entry must know where it
// stands as others move down, or a killed one behind them would be kept (its captures never freed).
TEST(Tweens, EveryKilledTweenIsReleasedAsTheListMovesUnderIt) {
    Tweens tweens;
    TweenTest::Value x;
    const auto token = std::make_shared<int>(0);
    const auto play = [&] {
        return tweens.Play(FloatTween(x.Get(), x.Set(), 1, 10), {.onComplete = [token] {}});
    };
    TweenHandle a = play(), b = play(), c = play(), d = play();
    b.Kill();  // c and d move down
    EXPECT_EQ(token.use_count(), 4);
    d.Kill();
    c.Kill();
    EXPECT_EQ(token.use_count(), 2);
    TweenHandle e = play();  // takes a freed slot, behind a
    a.Kill();                // the front one, with e after it
    e.Kill();
    EXPECT_EQ(token.use_count(), 1);

    // Killed inside a frame's walk: released together when the walk is over.
    TweenHandle f = play(), g = play();
    float y = 0;
    TweenHandle h = tweens.Play(FieldTween(y, 1, 10), {.delay = 0.01f});
    tweens.Play(FieldTween(x.v, 0, 0.01f), {.onComplete = [&] { g.Kill(); f.Kill(); }});
    EXPECT_EQ(token.use_count(), 3);
    Frames(tweens, 1);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);
    h.Kill();
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(Tweens, AFreedSlotPlaysOnlyTheStepsOfItsNewTween) {
    // A plain tween's step is kept at hand once begun; a slot taken again must not keep it.
    Tweens tweens;
    TweenTest::Value x, y, z;
    const auto linear = [](TweenTest::Value& v, float end) {
        return FloatTween(v.Get(), v.Set(), end, 1).SetEase(Ease::Linear);
    };
    TweenHandle plain = tweens.Play(linear(x, 1));
    Frames(tweens, 2);
    EXPECT_EQ(x.v, 0.25f);
    plain.Kill();

    tweens.Play(Sequence().Append(linear(y, 1)).Append(linear(z, 1)));
    Frames(tweens, 4);
    EXPECT_EQ(x.v, 0.25f);
    EXPECT_EQ(y.v, 0.5f);
    EXPECT_EQ(z.v, 0);  // waits for its turn
    Frames(tweens, 6);
    EXPECT_EQ(y.v, 1);
    EXPECT_EQ(z.v, 0.25f);
    Frames(tweens, 6);
    EXPECT_EQ(z.v, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);

    tweens.Play(linear(x, 0), {.delay = 0.25f});
    Frames(tweens, 4);
    EXPECT_EQ(x.v, 0.1875f);  // from 0.25, read when the delay ended, a quarter of the way to 0
    EXPECT_EQ(y.v, 1);
    EXPECT_EQ(z.v, 1);
}

TEST(Tweens, KillStopsWhereItStandsAndCompletesOnlyWhenAsked) {
    Tweens tweens;
    TweenTest::Value a, b;
    int completedA = 0, completedB = 0;
    TweenHandle ha = tweens.Play(FloatTween(a.Get(), a.Set(), 8, 1), {.onComplete = [&] { ++completedA; }});
    TweenHandle hb = tweens.Play(FloatTween(b.Get(), b.Set(), 8, 1), {.onComplete = [&] { ++completedB; }});
    Frames(tweens, 2);
    const float aAt = a.v;
    ha.Kill();
    // Passing true runs onComplete but doesn't jump to the end value. After two frames b is at 8 *
    // (1 - 0.75 * 0.75) = 3.5 and stays there, as the check at the end shows.
    hb.Kill(true);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(completedB, 1);
    EXPECT_FALSE(ha.IsActive());
    hb.Kill(true);  // a stale handle does nothing
    EXPECT_EQ(completedB, 1);

    // A new tween may take the freed slot; the old handle must not reach it.
    TweenTest::Value c;
    // The handle from the first tween is used again after this one starts, to show that a handle
    // is tied to its tween and not to a place in storage.
    TweenHandle hc = tweens.Play(FloatTween(c.Get(), c.Set(), 8, 1));
    ha.Kill();
    EXPECT_TRUE(hc.IsActive());
    Frames(tweens, 8);
    EXPECT_EQ(a.v, aAt);
    EXPECT_LT(b.v, 8);
    EXPECT_EQ(c.v, 8);
}

TEST(Tweens, CallbacksMayKillAndStartTweensMidFrame) {
    Tweens tweens;
    TweenTest::Value first, second, third, started, selfKilling;
    int key = 0;
    // Declared ahead of the tweens because the callbacks capture them by reference. They are
    // filled in before the first frame, which is when those callbacks first need them.
    TweenHandle hSecond, hSelf;
    // This tween lasts exactly one frame, so its callback runs in the middle of the first update,
    // while the manager is still going through its tweens.
    tweens.Play(FloatTween(first.Get(), first.Set(), 1, 0.125f), {.onComplete = [&] {
                    hSecond.Kill();          // not yet advanced this frame
                    tweens.KillTarget(&key);  // nor this one
                    tweens.Play(FloatTween(started.Get(), started.Set(), 1, 1).SetEase(Ease::Linear));
                }});
    hSecond = tweens.Play(FloatTween(second.Get(), second.Set(), 1, 1));
    tweens.Play(FloatTween(third.Get(), third.Set(), 1, 1).SetTarget(&key));
    // A setter that kills its own tween half way.
    hSelf = tweens.Play(FloatTween(
                            selfKilling.Get(),
                            [&](float v) {
                                selfKilling.v = v;
                                // At 0.125 a frame the value reaches exactly 0.5 on the fourth
                                // frame. The manager must cope with the tween ending inside its
                                // own write.
                                if (v >= 0.5f) hSelf.Kill(true);
                            },
                            1, 1)
                            .SetEase(Ease::Linear));
    Frames(tweens, 1);
    EXPECT_EQ(first.v, 1);
    EXPECT_EQ(second.v, 0);
    EXPECT_EQ(third.v, 0);
    EXPECT_EQ(started.v, 0);  // started during the frame: it moves from the next one
    // Four frames after the one that started it, the new tween is half way. A value of 0.625 would
    // mean that it had also moved in the frame of its birth.
    Frames(tweens, 4);
    EXPECT_EQ(second.v, 0);
    EXPECT_EQ(third.v, 0);
    EXPECT_NEAR(started.v, 0.5f, 1e-6f);
    EXPECT_EQ(selfKilling.v, 0.5f);
    // The new tween needs four more frames to finish. The others are finished or killed by now, so
    // the manager must end up empty.
    Frames(tweens, 8);
    EXPECT_EQ(selfKilling.v, 0.5f);
    EXPECT_EQ(started.v, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(Tweens, BadTimesMeanNoTimeAndBadDurationsMeanAtOnce) {
    Tweens tweens;
    TweenTest::Value x, y;
    tweens.Play(FloatTween(x.Get(), x.Set(), 4, 1));
    // The two calls swap which clock gets the NaN and which the negative step. Either must count
    // as zero, since a NaN added to the elapsed time would spoil it for the rest of the tween.
    tweens.Update(std::numeric_limits<float>::quiet_NaN(), -1.0f);
    tweens.Update(-5.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(x.v, 0);
    // A negative or NaN duration is treated like zero, and a negative delay like none: the value
    // is there as soon as Play returns.
    tweens.Play(FloatTween(y.Get(), y.Set(), 3, -1));
    EXPECT_EQ(y.v, 3);
    tweens.Play(FloatTween(y.Get(), y.Set(), 6, std::numeric_limits<float>::quiet_NaN()), {.delay = -2});
    EXPECT_EQ(y.v, 6);
}

TEST(Tweens, SnappingWritesWholeNumbers) {
    Tweens tweens;
    TweenTest::Value x;
    tweens.Play(FloatTween(x.Get(), x.Set(), 10, 1).SetEase(Ease::Linear).SetSnapping(true));
    // After 0.17 s of a linear move to 10 the unrounded value is 1.7.
    Frames(tweens, 1, 0.17f);
    EXPECT_EQ(x.v, 2);  // 1.7 rounded
}

// ---- Rotation -------------------------------------------------------------------------------

struct RotationCase {
    const char* name;
    float from, to;
    RotateMode mode;
    float halfWay;  // read back in [0, 360), linear ease
    float end;
};

TEST(Tweens, RotationGoesTheWayItsModeSays) {
    // Beyond360 covers the whole numeric distance, full turns included. Shortest looks only at
    // where the target lies on the circle: -500 is the same direction as 220, which from 10 is
    // +210 or -150, so it turns by -150 and passes -65, read back as 295.
    const RotationCase cases[] = {
        {"beyond 360, +50", 350, 400, RotateMode::Beyond360, 15, 40},         // 350 -> 375
        {"beyond 360, -510", 10, -500, RotateMode::Beyond360, 115, 220},      // 10 -> -245
        {"beyond 360, +400", 0, 400, RotateMode::Beyond360, 200, 40},
        {"shortest, +50", 350, 400, RotateMode::Shortest, 15, 40},
        {"shortest, -150", 10, -500, RotateMode::Shortest, 295, 220},         // 10 -> -65
        {"shortest, across 0", 20, 340, RotateMode::Shortest, 0, 340},
    };
    for (const RotationCase& c : cases) {
        Tweens tweens;
        TweenTest::Angle angle{c.from};
        tweens.Play(RotationTween(angle.Get(), angle.Set(), c.to, 1, c.mode).SetEase(Ease::Linear));
        Frames(tweens, 4);
        EXPECT_NEAR(angle.degrees, c.halfWay, 1e-3f) << c.name;
        Frames(tweens, 4);
        EXPECT_NEAR(angle.degrees, c.end, 1e-3f) << c.name;
    }
}

TEST(Tweens, RotationStartIsReadInZeroTo360) {
    // A getter that reports an unfolded angle still starts the turn from its folded value.
    Tweens tweens;
    // The setter stores the angle unfolded, so the check can tell the two starts apart: from 5 to
    // 365 the middle is 185, while from 725 it would be 545.
    float raw = 725;  // 5 degrees
    tweens.Play(RotationTween([&] { return raw; }, [&](float d) { raw = d; }, 365, 1, RotateMode::Beyond360)
                    .SetEase(Ease::Linear));
    Frames(tweens, 4);
    EXPECT_NEAR(raw, 185, 1e-3f);
}

// ---- Shake ----------------------------------------------------------------------------------

TEST(Tweens, ShakeStaysWithinItsFadingStrengthAndEndsWhereItStarted) {
    Tweens tweens;
    const Vec3 start{0.25f, -0.5f, -10};
    TweenTest::Position camera{start};
    int completed = 0;
    const ShakeSettings settings{.strength = 2, .vibrato = 20, .randomness = 90, .snapping = false, .fadeOut = true};
    tweens.Play(ShakeTween(camera.Get(), camera.Set(), 0.3f, settings), {.onComplete = [&] { ++completed; }});
    const int segments = 6;  // 20 a second for 0.3 s
    float farthest = 0;
    // The step limit ends the loop even if the shake never completes, and the completion check
    // after it then fails.
    for (int frame = 1; frame <= 400 && completed == 0; ++frame) {
        tweens.Update(0.001f, 0.001f);
        const float reach = Distance(camera.p, start);
        // Progress sets the bound below. At frame 150 it is 0.5, which allows 2 * (0.5 + 1/6),
        // about 1.33. The extra sixth is there because a segment keeps the strength that it began
        // with.
        const float progress = std::min(frame * 0.001f / 0.3f, 1.0f);
        EXPECT_LE(reach, 2.0f + 1e-5f) << frame;
        // Fading out: each segment is bounded by the strength at its start.
        EXPECT_LE(reach, 2.0f * (1 - progress + 1.0f / segments) + 1e-4f) << frame;
        // The shake moves x and y only. On a camera a change in z would be a change in depth.
        EXPECT_EQ(camera.p.z, start.z);
        farthest = std::max(farthest, reach);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(camera.p, start);
    EXPECT_GT(farthest, 1.0f);  // it did shake
}

TEST(Tweens, ShakeDrawsDirectionsFromTheGivenSource) {
    // With no spread and a source that always says 0, the first direction is +x and every next
    // one its opposite: the shake never leaves the x axis and swings to both sides.
    Tweens tweens;
    tweens.SetRandom([] { return 0.7f; });  // must not be used: the shake has its own source
    TweenTest::Position camera;
    // Without fadeOut each swing goes to the full strength, so the extremes can be compared with 1
    // and -1.
    const ShakeSettings settings{.strength = 1, .vibrato = 10, .randomness = 0, .snapping = false, .fadeOut = false};
    tweens.Play(ShakeTween(camera.Get(), camera.Set(), 1, settings, [] { return 0.0f; }));
    float minX = 0, maxX = 0;
    // A vibrato of 10 over one second makes segments of 0.1 s, ten steps each, so the samples come
    // close enough to the turning points to see the full reach.
    for (int frame = 0; frame < 100; ++frame) {
        tweens.Update(0.01f, 0.01f);
        EXPECT_NEAR(camera.p.y, 0, 1e-5f) << frame;
        minX = std::min(minX, camera.p.x);
        maxX = std::max(maxX, camera.p.x);
    }
    EXPECT_NEAR(maxX, 1, 1e-4f);
    EXPECT_NEAR(minX, -1, 1e-4f);

    // The manager's source serves shakes without their own.
    std::vector<float> draws;
    tweens.SetRandom([&] {
        draws.push_back(0.25f);
        return 0.25f;
    });
    tweens.Play(ShakeTween(camera.Get(), camera.Set(), 1, settings));
    // No update has run since Play, so the directions are drawn when the shake starts. The last
    // segment goes home and needs no draw. A spread of 0 doesn't save any draws either.
    EXPECT_EQ(draws.size(), 9u);  // the first direction and one per turn: 10 segments, 9 points
}

// A field written in place must take exactly the values a getter and setter pair would, frame by
// frame, whatever the ease, snapping, delay and loops.
TEST(Tweens, FieldTweensWriteTheSameValuesAsSetters) {
    struct Case {
        Ease ease;
        bool snapping;
        float delay;
        int loops;
        LoopType type;
    };
    const Case cases[] = {
        {Ease::OutQuad, false, 0, 1, LoopType::Restart},
        {Ease::InOutSine, false, 0.25f, 1, LoopType::Restart},
        {Ease::OutBounce, true, 0, 1, LoopType::Restart},
        {Ease::Linear, false, 0, 3, LoopType::Yoyo},
        {Ease::InQuad, false, 0.1f, 2, LoopType::Incremental},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Tweens tweens;
        float field = 3.5f, viaSetter = 3.5f;
        Color colour{0.1f, 0.2f, 0.3f, 0.4f}, colourViaSetter = colour;
        auto play = [&](Tween tween) {
            tweens.Play(Sequence().Append(tween.SetEase(c.ease).SetSnapping(c.snapping)).SetDelay(c.delay).SetLoops(c.loops, c.type));
        };
        play(FieldTween(field, -7.25f, 0.7f));
        play(FloatTween([&] { return viaSetter; }, [&](float v) { viaSetter = v; }, -7.25f, 0.7f));
        play(FieldTween(colour, {0.9f, 0.8f, 0.05f, 1}, 0.7f));
        play(ColorTween([&] { return colourViaSetter; }, [&](Color v) { colourViaSetter = v; }, {0.9f, 0.8f, 0.05f, 1},
                        0.7f));
        bool moved = false;
        for (int frame = 0; frame < 200; ++frame) {
            tweens.Update(1 / 60.0f, 1 / 60.0f);
            ASSERT_EQ(field, viaSetter) << "frame " << frame;
            ASSERT_EQ(colour, colourViaSetter) << "frame " << frame;
            moved = moved || field != 3.5f;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

// A plain field tween runs its frames by a shorter way than a setter's: the same values until its
// end, and no write once it is killed or its game time stands still.
TEST(Tweens, PlainFieldTweensMatchSettersAndStopWhenKilled) {
    struct Case {
        float delay;
        bool realTime;
        float duration;
    };
    const Case cases[] = {{0, false, 0.7f}, {0.3f, false, 0.5f}, {0.05f, true, 1.3f}, {0.2f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Tweens tweens;
        float field = 0.25f, viaSetter = 0.25f;
        const PlayOptions options{.delay = c.delay, .realTime = c.realTime};
        TweenHandle h = tweens.Play(FieldTween(field, 1, c.duration), options);
        tweens.Play(FloatTween([&] { return viaSetter; }, [&](float v) { viaSetter = v; }, 1, c.duration), options);
        for (int frame = 0; frame < 100; ++frame) {
            tweens.Update(frame % 7 == 3 ? 0.0f : 1 / 60.0f, 1 / 60.0f);  // game time stands still at times
            ASSERT_EQ(field, viaSetter) << "frame " << frame;
        }
        EXPECT_EQ(field, 1);
        EXPECT_FALSE(h.IsActive());
    }
    Tweens tweens;
    float field = 0;
    TweenHandle h = tweens.Play(FieldTween(field, 1, 1));
    float* killedByTarget = &field;
    float other = 0;
    tweens.Play(FieldTween(other, 1, 1).SetTarget(killedByTarget));
    Frames(tweens, 2);
    const float atKill = field, otherAtKill = other;
    EXPECT_GT(atKill, 0);
    h.Kill();
    EXPECT_EQ(tweens.KillTarget(killedByTarget), 1);
    Frames(tweens, 4);
    EXPECT_EQ(field, atKill);
    EXPECT_EQ(other, otherAtKill);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Fades played together share the frame's work on one clock: each must still write what it would
// alone (as a setter tween does), also when one of the group is killed during its wait or its fade.
TEST(Tweens, FadesPlayedTogetherWriteWhatEachWouldAlone) {
    struct Case {
        float delay;
        int killFrame;  // -1: none
        int killed;     // which of the group
    };
    const Case cases[] = {{0, -1, 0}, {0.3f, -1, 0}, {0, 5, 0}, {0, 5, 1}, {0.3f, 4, 0}, {0.3f, 25, 2}, {0.3f, 10, 3}};
    constexpr int n = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " kill " << c.killFrame << " of " << c.killed);
        Tweens tweens;
        float fields[n], viaSetter[n];
        TweenHandle handles[n], setterHandles[n];
        for (int k = 0; k < n; ++k) fields[k] = viaSetter[k] = 0.1f * float(k);
        for (int k = 0; k < n; ++k) handles[k] = tweens.Play(FieldTween(fields[k], 1 - 0.2f * float(k), 0.3f), {.delay = c.delay});
        for (int k = 0; k < n; ++k) {
            float* v = &viaSetter[k];
            setterHandles[k] = tweens.Play(FloatTween([v] { return *v; }, [v](float x) { *v = x; }, 1 - 0.2f * float(k), 0.3f),
                                           {.delay = c.delay});
        }
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == c.killFrame) {
                handles[c.killed].Kill();
                setterHandles[c.killed].Kill();
            }
            tweens.Update(frame % 5 == 2 ? 0.0f : 1 / 60.0f, 1 / 60.0f);
            for (int k = 0; k < n; ++k) {
                ASSERT_EQ(fields[k], viaSetter[k]) << "frame " << frame << " fade " << k;
            }
        }
        for (int k = 0; k < n; ++k) {
            if (k != c.killed || c.killFrame < 0) {
                EXPECT_EQ(fields[k], 1 - 0.2f * float(k));
            }
        }
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

// A completion call in the frame's walk plays a fade while a fade that stands exactly as it does
// still waits to be walked in this frame: that one moves now, the new one from the next frame on.
TEST(Tweens, AFadePlayedMidFrameStartsOnTheNextFrameBesideOnesStillToBeWalked) {
    Tweens tweens;
    float early = 0, late = 0, lateViaSetter = 0;
    tweens.DelayedCall(1 / 60.0f, [&] {
        tweens.Play(FieldTween(late, 1, 0.5f));
        tweens.Play(FloatTween([&] { return lateViaSetter; }, [&](float x) { lateViaSetter = x; }, 1, 0.5f));
    }, false);
    tweens.Play(FieldTween(early, 1, 0.5f));
    for (int frame = 0; frame < 40; ++frame) {
        tweens.Update(1 / 60.0f, 1 / 60.0f);
        ASSERT_EQ(late, lateViaSetter) << "frame " << frame;
        if (frame < 29) {
            ASSERT_GT(early, late) << "frame " << frame;
        }
    }
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

}  // namespace
