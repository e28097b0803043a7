#pragma once
// The tween manager. The engine advances it once per frame, after the routines; game code reaches
// it through Current(). Tweens live in pooled slots: once the pool has grown to the number of
// tweens that run together, a frame allocates nothing.
//
// Callbacks (setters, step and completion calls) may start and kill tweens, the calling one
// included: a killed tween stops at once and its slot is reused only after the frame's update.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Platform {

class Tweens;

// What a playing tween or sequence is doing, as one watching it could tell: where its runner is
// and its first step's values (the first channel: an angle, an x).
struct TweenProgress {
    float elapsed = 0;       // seconds into the current loop (0 while delayed)
    float loopDuration = 0;
    int completedLoops = 0;
    int loops = 1;           // < 0: until killed
    LoopType loopType = LoopType::Restart;
    bool backward = false;   // a yoyo loop playing back
    bool begun = false;      // the first step has read its start value
    float start = 0, end = 0;  // once begun
    float duration = 0;      // of the first step
    Ease ease = DefaultEase;
};

// Refers to one playing tween or sequence. It goes stale when that one completes or is killed;
// a stale or empty handle does nothing. Handles must not outlive their manager.
class TweenHandle {
public:
    TweenHandle() = default;
    bool IsActive() const;
    // Stops where it stands; callComplete also runs its completion callback.
    void Kill(bool callComplete = false);
    // Nothing for a stale or empty handle, or one without steps (a delayed call).
    std::optional<TweenProgress> Progress() const;

private:
    friend class Tweens;
    TweenHandle(Tweens* owner, std::uint32_t slot, std::uint32_t generation)
        : owner_(owner), slot_(slot), generation_(generation) {}
    Tweens* owner_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

struct PlayOptions {
    float delay = 0;         // seconds before it starts; the start value is read when it ends
    bool realTime = false;   // ignore the time scale
    std::function<void()> onComplete = nullptr;
};

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The manager the game uses, set by the session; asking before that stops the process with
    // a log line (a wiring error, never scene data).
    static Tweens& Current();
    static void SetCurrent(Tweens* tweens);

    // Without a delay the start value is read now, and a zero-length tween is applied (and
    // completed) before Play returns.
    TweenHandle Play(Tween tween, PlayOptions options = {});
    TweenHandle Play(Sequence sequence);
    // Calls `call` after `seconds` of game time, or of real time.
    TweenHandle DelayedCall(float seconds, std::function<void()> call, bool realTime, const void* target = nullptr);

    // Once per frame. Real-time tweens take the unscaled delta, the rest the scaled one.
    void Update(float scaledDelta, float unscaledDelta);

    // Kills every tween and sequence that animates `target` (or was given it as its key), and
    // nothing else. Answers how many were killed.
    int KillTarget(const void* target, bool callComplete = false);
    void KillAll();
    bool HasTweens(const void* target) const;
    int ActiveCount() const;
    // Whether the next Update would change something: a real-time tween or call is alive, or a
    // game-time one while game time runs.
    bool Moving(bool gameTimeRuns) const;

    // Where shakes draw their directions from (uniform in [0, 1)); an empty source restores the
    // built-in generator.
    void SetRandom(UniformSource source);

private:
    friend class TweenHandle;
    struct Step;
    struct Runner;

    Runner& Acquire(const void* key);
    TweenHandle Start(Runner& runner);
    void FollowClock(Runner& runner);
    bool Alive(std::uint32_t slot, std::uint32_t generation) const;
    void Kill(Runner& runner, bool callComplete);
    void Advance(Runner& runner, float delta);
    void Walk(Runner& runner);
    void BeginPlain(Runner& runner);
    void BeginFade(Runner& runner, Step& step, float& field);
    void Finish(Runner& runner);
    bool ApplyAt(Runner& runner, float time);
    void Begin(Step& step);
    bool Write(Step& step, float progress);  // whether it called user code
    bool Write(Step& step, float progress, float eased);  // the same with the eased progress known
    static void WriteAxis(const Tween::WorldAxis& axis, float value, bool snapping);
    bool WriteThrough(Step& step, float progress, float eased);  // Write's cases other than a field or an axis
    void NextLoop(Runner& runner);
    // Frees the slots of killed runners unless a walk or a callback may still use them. Most calls
    // find nothing to free: that check is made in line.
    void ReleaseDead() {
        if (pendingRelease_ && !updating_ && depth_ == 0) ReleaseNow();
    }
    void ReleaseNow();
    float Uniform(const UniformSource& preferred);

    std::vector<std::unique_ptr<Runner>> runners_;  // slots; addresses stay put as the pool grows
    // The play list, dead ones until released, and beside it the key KillTarget finds each by (its
    // one target, none, or ManyKeys): the frame walks the runners alone, a kill the keys alone.
    std::vector<Runner*> active_;
    std::vector<const void*> keys_;
    std::vector<std::uint32_t> free_;
    std::vector<Runner*> releasing_;                 // scratch of ReleaseDead
    // The lowest place in the play list of a runner killed since the last release (none: NoneDead).
    static constexpr std::uint32_t NoneDead = UINT32_MAX;
    std::uint32_t firstDead_ = NoneDead;
    int manyKeyed_ = 0;                              // entries keyed ManyKeys, dead ones too
    // Entries, dead ones too, by a hash of their key: most KillTarget calls name a key no entry has
    // (an object without tweens), and are answered without a walk of the list.
    static std::size_t Bucket(const void* key) {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    std::array<std::uint32_t, 64> keyed_{};
    bool updating_ = false;
    std::size_t walkEnd_ = 0;                        // while updating_: how much of the play list the walk takes
    bool pendingRelease_ = false;
    int depth_ = 0;                                  // calls into user code on the stack
    UniformSource random_;
    std::minstd_rand fallbackRandom_{20240601u};
    std::vector<std::vector<Vec2>> spareShakePaths_;  // paths of finished shakes, for the next ones
};

}  // namespace Platform
