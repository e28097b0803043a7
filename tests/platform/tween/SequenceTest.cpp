/*
 * Plays sequences of tweens frame by frame and checks values and callbacks at chosen moments. Each
 * test hands a sequence to a Tweens object, which writes through the setters of small test values
 * whenever Frames moves time on. A frame lasts 0.125 s unless a test says otherwise, and because
 * that is exact in binary, whole loops end exactly on a frame. The tests cover the loop types, the
 * order of steps and starting values, killing from inside a callback, loops without length, and
 * delay in real time.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenTestSupport.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace Platform;
using TweenTest::Frames;

// Expected values a quarter into the second loop, a quarter into the third, and after the end.
struct LoopCase {
    LoopType type;
    float atQuarterOfLoop2, atQuarterOfLoop3, final;
};

// The tween goes from 0 to 10 in one second and is looped three times. At 1.25 s a restart is
// again at 2.5, a yoyo is on its way back at 7.5, and an incremental loop has added 10 to reach
// 12.5. The third yoyo loop runs forwards, so it ends at 10 and not at 0.
TEST(Sequence, LoopTypesRestartReverseOrContinue) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2.5f, 2.5f, 10},
        {LoopType::Yoyo, 7.5f, 2.5f, 10},
        {LoopType::Incremental, 12.5f, 22.5f, 30},
    };
    for (const LoopCase& c : cases) {
        Tweens tweens;
        TweenTest::Value x;
        std::vector<std::string> calls;
        tweens.Play(Sequence()
                        .Append(FloatTween(x.Get(), x.Set(), 10, 1).SetEase(Ease::Linear))
                        .SetLoops(3, c.type)
                        .OnStepComplete([&] { calls.push_back("step " + std::to_string(x.v)); })
                        .OnComplete([&] { calls.push_back("complete"); }));
        const int type = static_cast<int>(c.type);
        Frames(tweens, 10, 0.125f);  // 1.25 s
        EXPECT_NEAR(x.v, c.atQuarterOfLoop2, 1e-5f) << type;
        Frames(tweens, 8, 0.125f);  // 2.25 s
        EXPECT_NEAR(x.v, c.atQuarterOfLoop3, 1e-5f) << type;
        Frames(tweens, 6, 0.125f);  // 3 s
        EXPECT_EQ(x.v, c.final) << type;
        // One call for each of the three loops and one for completion, which has to come last.
        ASSERT_EQ(calls.size(), 4u) << type;
        EXPECT_EQ(calls.back(), "complete");
        // Another second after the end must neither call anything nor move the value.
        Frames(tweens, 8, 0.125f);
        EXPECT_EQ(calls.size(), 4u) << type;
        EXPECT_EQ(x.v, c.final) << type;
    }
}

// Each step reads its starting value when it is first reached, and the way back uses the values
// read then. One pass takes 3 s, so the second loop ends at 6 s.
TEST(Sequence, StepsPlayInTurnAndYoyoRetracesThem) {
    Tweens tweens;
    TweenTest::Value x, y;
    tweens.Play(Sequence()
                    .Append(FloatTween(x.Get(), x.Set(), 10, 1).SetEase(Ease::Linear))
                    .Append(FloatTween(x.Get(), x.Set(), 4, 1).SetEase(Ease::Linear))  // starts from 10
                    .Append(FloatTween(y.Get(), y.Set(), 1, 1).SetEase(Ease::Linear))
                    .SetLoops(2, LoopType::Yoyo));
    Frames(tweens, 4);
    EXPECT_NEAR(x.v, 5, 1e-5f);
    y.v = 0.5f;  // the third step has not started: it reads its start when reached
    // The second step leads from 10 to 4, so half way through it x is 7.
    Frames(tweens, 8);  // 1.5 s
    EXPECT_NEAR(x.v, 7, 1e-5f);
    Frames(tweens, 8);  // 2.5 s, half way through the third step
    EXPECT_NEAR(y.v, 0.75f, 1e-5f);
    Frames(tweens, 8);  // 3.5 s: backwards, half way back through the third step
    EXPECT_NEAR(y.v, 0.75f, 1e-5f);
    EXPECT_EQ(x.v, 4);
    Frames(tweens, 12);  // 5 s: backwards through the second step
    EXPECT_NEAR(x.v, 10, 1e-5f);
    Frames(tweens, 4);  // 5.5 s
    EXPECT_NEAR(x.v, 5, 1e-5f);
    // The end of the way back puts x at 0 and y at 0.5, the value found when the third step began,
    // not the 0 it had when the sequence was played.
    Frames(tweens, 4);
    EXPECT_EQ(x.v, 0);
    EXPECT_EQ(y.v, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The ring's turning: each step-complete kills the running sequence and starts a fresh one, so
// the second (yoyo) loop must never play.
struct Ring {
    Tweens& tweens;
    TweenTest::Angle angle;
    TweenHandle sequence;
    // Targets are used in turn and include more than a full turn and a negative angle, so the
    // angle read back often differs from the one aimed at.
    std::vector<float> ends{400, 100, 520, -300};
    int steps = 0;
    int completions = 0;

    void Logic() {
        // On the first call the handle is still empty and there is nothing to stop. Later calls
        // come from the callback of the very sequence being killed here.
        sequence.Kill();
        const float end = ends[static_cast<std::size_t>(steps) % ends.size()];
        sequence = tweens.Play(Sequence()
                                   .Append(RotationTween(angle.Get(), angle.Set(), end, 1, RotateMode::Beyond360)
                                               .SetEase(Ease::Linear))
                                   .SetLoops(2, LoopType::Yoyo)
                                   .OnStepComplete([this] {
                                       // Counted before the next start, because Logic uses the
                                       // count to pick the next target.
                                       ++steps;
                                       Logic();
                                   })
                                   .OnComplete([this] { ++completions; }));
    }
};

TEST(Sequence, KilledFromItsOwnStepCompleteAndReplacedPlaysNoSecondLoop) {
    Tweens tweens;
    Ring ring{tweens, {350}, {}};
    ring.Logic();
    // Frames of 0.3 s overrun each 1 s step, so a loop that went on would show at once.
    Frames(tweens, 4, 0.3f);  // the first step ended at 400, read back as 40
    EXPECT_EQ(ring.steps, 1);
    EXPECT_NEAR(ring.angle.degrees, 40, 1e-3f);
    Frames(tweens, 1, 0.3f);  // on towards 100, not back towards 350
    // One frame into the new step: 40 + 0.3 * (100 - 40) = 58.
    EXPECT_NEAR(ring.angle.degrees, 58, 1e-3f);
    Frames(tweens, 3, 0.3f);
    EXPECT_EQ(ring.steps, 2);
    EXPECT_NEAR(ring.angle.degrees, 100, 1e-3f);
    // Two more steps of four frames each, to 520 and then to -300. The latter reads back as 60.
    Frames(tweens, 8, 0.3f);
    EXPECT_EQ(ring.steps, 4);
    EXPECT_NEAR(ring.angle.degrees, 60, 1e-3f);  // -300
    EXPECT_EQ(ring.completions, 0);  // killed, never completed
    // Only the latest replacement is left, so the killed sequences do not pile up.
    EXPECT_EQ(tweens.ActiveCount(), 1);

    // A loss: the sequence is killed where it stands.
    Frames(tweens, 2);
    ring.sequence.Kill();
    const float stopped = ring.angle.degrees;
    const int writes = ring.angle.writes;
    Frames(tweens, 16);
    EXPECT_EQ(ring.angle.degrees, stopped);
    // The setter must not be called at all after the kill, not even with an unchanged value.
    EXPECT_EQ(ring.angle.writes, writes);
    EXPECT_EQ(ring.steps, 4);
}

// The loops are endless, so only the kill can end them. Passing true completes the sequence on the
// spot: completion is reported once, the value stands at its end, and no further step is counted.
// A loop takes two frames, so twelve frames would otherwise give six steps.
TEST(Sequence, KilledWithCompletionFromItsStepCompleteEndsThere) {
    Tweens tweens;
    TweenTest::Value x;
    int steps = 0, completions = 0;
    // Declared apart from the call to Play so that the callback can refer to it. It is assigned
    // when Play returns, well before the second step needs it.
    TweenHandle h;
    h = tweens.Play(Sequence()
                        .Append(FloatTween(x.Get(), x.Set(), 1, 0.25f))
                        .SetLoops(-1, LoopType::Restart)
                        .OnStepComplete([&] {
                            if (++steps == 2) h.Kill(true);
                        })
                        .OnComplete([&] { ++completions; }));
    Frames(tweens, 12);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x.v, 1);
}

// A loop without length uses up no time, so running loops until the time is spent would not end.
// One loop runs inside Play, before any frame, and one more in each of the three frames. Each adds
// 1 to the value, which makes 4.
TEST(Sequence, ZeroLengthEndlessLoopsRunOneAFrameInsteadOfHanging) {
    Tweens tweens;
    TweenTest::Value x;
    int steps = 0;
    tweens.Play(Sequence()
                    .Append(FloatTween(x.Get(), x.Set(), 1, 0))
                    .SetLoops(-1, LoopType::Incremental)
                    .OnStepComplete([&] { ++steps; }));
    EXPECT_EQ(steps, 1);
    Frames(tweens, 3);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(x.v, 4);
}

TEST(Sequence, DelayAndRealTimeApplyToTheWholeSequence) {
    Tweens tweens;
    TweenTest::Value x;
    int completions = 0;
    tweens.Play(Sequence()
                    .Append(FloatTween(x.Get(), x.Set(), 2, 0.25f).SetEase(Ease::Linear))
                    .SetDelay(0.25f)
                    .SetRealTime(true)
                    .OnComplete([&] { ++completions; }));
    // Game time stands still while real time advances by 0.125 s a frame. These two frames use up
    // the delay of 0.25 s, so the delay counts in real time as well.
    Frames(tweens, 2, 0.0f, 0.125f);
    EXPECT_EQ(x.v, 0);
    // Half of the tween's 0.25 s has passed, so the value is half way to 2.
    Frames(tweens, 1, 0.0f, 0.125f);
    EXPECT_NEAR(x.v, 1, 1e-6f);
    Frames(tweens, 1, 0.0f, 0.125f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
