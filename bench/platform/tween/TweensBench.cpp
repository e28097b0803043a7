// A frame of running tweens, and a frame that also replaces some (the column slide of every
// shot). Both report heap allocations per frame after warm-up, which should be zero.
#include <benchmark/benchmark.h>

#include <array>

#include "AllocCounter.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace Platform;

constexpr float kFrame = 1.0f / 60.0f;

// Holds the values the tweens read and write. Start gives the lambdas references to single array
// elements, so a board must stay where it is, neither moved nor destroyed, for as long as its
// tweens are updated.
struct Board {
    std::array<float, 20> values{};
    std::array<Vec3, 10> positions{};
    std::array<Color, 10> colors{};
    std::array<float, 5> angles{};
    std::array<Vec3, 5> shaken{};

    // 50 tweens that loop until killed, so none runs out while the benchmark goes on.
    void Start(Tweens& tweens) {
        int i = 0;
        for (float& v : values) {
            // Here i runs from 0 to 19, so the twenty floats take the ease values 1 to 20 and
            // value 0 is skipped. The modulo would keep a longer array within 1 to 22.
            const auto ease = static_cast<Ease>(1 + i++ % 22);
            tweens.Play(Sequence()
                            .Append(FloatTween([&v] { return v; }, [&v](float x) { v = x; }, 10, 1.5f).SetEase(ease))
                            .SetLoops(-1, LoopType::Yoyo));
        }
        for (Vec3& p : positions)
            tweens.Play(Sequence()
                            .Append(Vec3Tween([&p] { return p; }, [&p](Vec3 x) { p = x; }, {3, -2, 1}, 0.7f))
                            .SetLoops(-1, LoopType::Restart));
        for (Color& c : colors)
            tweens.Play(Sequence()
                            .Append(ColorTween([&c] { return c; }, [&c](Color x) { c = x; }, {0, 0.5f, 1, 0}, 0.3f))
                            .SetLoops(-1, LoopType::Yoyo));
        // The setter normalises each angle before storing it, so the stored value does not grow
        // with the incremental loops.
        for (float& a : angles)
            tweens.Play(Sequence()
                            .Append(RotationTween([&a] { return a; }, [&a](float x) { a = NormalizeDegrees(x); }, 500,
                                                  2.0f, RotateMode::Beyond360)
                                        .SetEase(Ease::InCirc))
                            .SetLoops(-1, LoopType::Incremental));
        for (Vec3& s : shaken)
            tweens.Play(Sequence()
                            .Append(ShakeTween([&s] { return s; }, [&s](Vec3 x) { s = x; }, 0.3f, {.strength = 2}))
                            .SetLoops(-1, LoopType::Restart));
    }
};

void BM_FiftyRunningTweens(benchmark::State& state) {
    Tweens tweens;
    Board board;
    board.Start(tweens);
    // 120 updates of 1/60 s make 2 s, the length of the longest tween on the board. The count is
    // read only afterwards, which keeps the allocations of Start out of the result.
    for (int i = 0; i < 120; ++i) tweens.Update(kFrame, kFrame);
    const std::size_t before = Bench::Allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames ? frames : 1);
    state.counters["tweens"] = tweens.ActiveCount();
    benchmark::DoNotOptimize(board);
}
BENCHMARK(BM_FiftyRunningTweens);

void BM_FiftyTweensReplacingFivePerFrame(benchmark::State& state) {
    Tweens tweens;
    Board board;
    board.Start(tweens);
    std::array<float, 5> column{};
    std::array<TweenHandle, 5> slides;
    // A slide lasts 0.3 s, or 18 frames, but gets a single update before the next call kills it.
    // In the first round the handles are still default-constructed, so Kill has to accept those
    // too.
    auto replace = [&] {
        for (std::size_t k = 0; k < column.size(); ++k) {
            // The lambdas outlive this pass of the loop, so they copy a pointer to the float; a
            // reference to k would dangle.
            float* y = &column[k];
            slides[k].Kill();
            slides[k] = tweens.Play(FloatTween([y] { return *y; }, [y](float v) { *y = v; }, -float(k), 0.3f));
        }
    };
    for (int i = 0; i < 120; ++i) {
        replace();
        tweens.Update(kFrame, kFrame);
    }
    const std::size_t before = Bench::Allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Replacing is part of the timed loop, so its kills and plays count towards both the time
        // and the allocations.
        replace();
        tweens.Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(frames ? frames : 1);
    benchmark::DoNotOptimize(column);
}
BENCHMARK(BM_FiftyTweensReplacingFivePerFrame);

}  // namespace
