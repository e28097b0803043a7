#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SessionValue.h"

namespace Platform {
namespace {

SessionValue<Tweens*> g_current;

constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;
// More direction changes than this in one shake cannot be seen; the cap bounds its memory.
constexpr int MaxShakeSegments = 1000;

// NaN fails the comparison too, so it becomes 0 like a negative time.
float NonNegative(float seconds) { return seconds > 0 ? seconds : 0; }

// The key of a runner animating more than one target: KillTarget asks its steps.
const char g_manyKeys = 0;
const void* const ManyKeys = &g_manyKeys;

// A runner's key so far, with one more target of it.
const void* WithKey(const void* key, const void* target) {
    if (!target || target == key) return key;
    return key ? ManyKeys : target;
}

// The value of one channel at eased progress e; the ends are exact.
float Blend(float start, float end, float progress, float eased) {
    // Tests the raw progress, not the eased one, so the last write is the end value whatever the
    // ease returns. Rounding matters as well: from 1e8 to 0.1 the formula below would give 0 in
    // float.
    if (progress >= 1) return end;
    return start + (end - start) * eased;
}

// Four floats by plain moves: std::copy of the arrays became a call to memmove.
void CopyChannels(const float (&from)[4], float (&to)[4]) {
    for (int c = 0; c < 4; ++c) to[c] = from[c];
}

// Counts calls into user code that are on the stack, so that nothing they may still be running
// from (their own callback, its captures) is freed under them.
struct Depth {
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    int& depth_;
};

}  // namespace

// Steps and runners start on a cache line with what every frame reads: a frame's walk touches
// one line of each instead of three or four.
struct alignas(64) Tweens::Step {
    Step(Tween&& s, float at) : offset(at), tween(std::move(s)) {}
    float lastProgress = -1;   // skip rewriting a value that did not move
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    float offset;              // start within one loop, seconds
    bool begun = false;        // start values read
    Tween tween;
    Vec3 origin;               // shake: where it started and returns to
    std::vector<Vec2> path;    // shake: offsets from origin; the first and last are zero
};

struct alignas(64) Tweens::Runner {
    float* field = nullptr;   // a plain tween of an unsnapped field once begun: the frame's shortest way
    // The fade or slide just before it in the play list whose clock this one's equals (itself when
    // none): started together, they go on alike, and the frame works the clock out once for both. Later
    // tweens join the list at its end, so nothing comes between the two.
    const Runner* follows = this;
    Step* lone = nullptr;     // the one step of a one-step runner once begun: the frame's short way
    float time = 0;  // within the current loop
    float loopDuration = 0;
    float delayLeft = 0;
    bool alive = false;
    bool started = false;
    bool realTime = false;
    bool backward = false;
    bool plain = false;       // one step, one loop, no step calls: begun and ended without the walk
    bool fade = false;        // plain, of an unsnapped float field
    bool slide = false;       // plain, of a world axis
    // Where it stands in the play list: a kill marks the first place the release must look at.
    std::uint32_t place = 0;
    // A fade's frame reads these beside `field`, not its step: the step's start, end and ease, fixed
    // once it has begun, and its last progress, kept here alone from then on (its loop is its
    // duration).
    float fieldStart = 0, fieldEnd = 0, fieldLast = 0;
    float fieldChange = 0;    // fieldEnd - fieldStart, as every blend works it out
    Ease fieldEase = DefaultEase;
    // The lone step's world axis, if it slides one: its frames reach it without the accessor's kind,
    // which lies on the step's last line.
    const Tween::WorldAxis* axis = nullptr;
    // What the end and the release of a plain runner touch, on the second line.
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::vector<Step> steps;  // cleared, not freed, between uses
    std::function<void()> onComplete;
    const void* target = nullptr;
    std::function<void()> onStepComplete;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int completedLoops = 0;

    bool Animates(const void* key) const {
        if (target == key) return true;
        return std::any_of(steps.begin(), steps.end(), [key](const Step& s) { return s.tween.Target() == key; });
    }
};

// ---- Sequences' lists ------------------------------------------------------------------------

namespace {
thread_local std::vector<std::vector<Tween>> t_spareTweenLists;
}

std::vector<Tween> detail::TakeTweenList() {
    if (t_spareTweenLists.empty()) return {};
    std::vector<Tween> list = std::move(t_spareTweenLists.back());
    t_spareTweenLists.pop_back();
    return list;
}

void detail::GiveTweenList(std::vector<Tween>&& list) {
    if (list.capacity() == 0) return;
    // Destroys the tweens and their captures but keeps the capacity, which is what the next
    // TakeTweenList reuses.
    list.clear();
    t_spareTweenLists.push_back(std::move(list));
}

// ---- Handles ---------------------------------------------------------------------------------

bool TweenHandle::IsActive() const { return owner_ && owner_->Alive(slot_, generation_); }

void TweenHandle::Kill(bool callComplete) {
    if (!IsActive()) return;
    owner_->Kill(*owner_->runners_[slot_], callComplete);
    // Inside a callback this does nothing, and the slot is released by a later call once the stack
    // has unwound.
    owner_->ReleaseDead();
}

std::optional<TweenProgress> TweenHandle::Progress() const {
    if (!IsActive()) return std::nullopt;
    const Tweens::Runner& r = *owner_->runners_[slot_];
    if (r.steps.empty()) return std::nullopt;
    const Tweens::Step& first = r.steps.front();
    TweenProgress p;
    p.elapsed = r.time;
    p.loopDuration = r.loopDuration;
    p.completedLoops = r.completedLoops;
    p.loops = r.loops;
    p.loopType = r.loopType;
    p.backward = r.backward;
    p.begun = first.begun;
    p.start = first.start[0];
    p.end = first.end[0];
    p.duration = first.tween.Duration();
    p.ease = first.tween.GetEase();
    return p;
}

// ---- The manager -----------------------------------------------------------------------------

Tweens::Tweens() = default;

Tweens::~Tweens() {
    // Clears the pointer only if it is this manager, so destroying an old one leaves a newer
    // current one in place.
    if (g_current == this) g_current = nullptr;
}

Tweens& Tweens::Current() {
    if (!g_current) Log::Fatal("Tweens::Current() with no tweens set: the session sets them");
    return *g_current;
}

void Tweens::SetCurrent(Tweens* tweens) { g_current = tweens; }

Tweens::Runner& Tweens::Acquire(const void* key) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(runners_.size());
        runners_.push_back(std::make_unique<Runner>());
        runners_.back()->slot = slot;
    }
    Runner& r = *runners_[slot];
    r.alive = true;
    r.steps.clear();
    r.lone = nullptr;
    r.axis = nullptr;
    r.plain = false;
    r.field = nullptr;
    r.follows = &r;
    r.loopDuration = 0;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.completedLoops = 0;
    r.backward = false;
    r.delayLeft = 0;
    r.started = false;
    r.time = 0;
    r.realTime = false;
    r.target = nullptr;
    r.place = static_cast<std::uint32_t>(active_.size());
    active_.push_back(&r);
    keys_.push_back(key);
    ++keyed_[Bucket(key)];
    if (key == ManyKeys) ++manyKeyed_;
    return r;
}

TweenHandle Tweens::Start(Runner& r) {
    r.loopDuration = 0;
    for (const Step& s : r.steps) r.loopDuration = std::max(r.loopDuration, s.offset + s.tween.Duration());
    r.plain = r.steps.size() == 1 && r.loops == 1 && !r.onStepComplete;
    r.fade = r.slide = false;
    if (r.plain) {
        const Tween& tween = r.steps.front().tween;
        r.fade = std::holds_alternative<float*>(tween.access_) && !tween.snapping_;
        r.slide = std::holds_alternative<Tween::WorldAxis>(tween.access_);
    }
    const TweenHandle handle(this, r.slot, r.generation);
    {
        Depth depth(depth_);  // the setters called now may kill tweens: none is freed under them
        // Unless delayed, it begins now (reading its start values; a zero-length one ends too), as
        // Advance would take it with no time passed. Advance itself is not drawn in here: its frame
        // paths made this call save and restore many registers.
        if (r.delayLeft == 0) {  // never below: NonNegative
            r.started = true;
            if (r.plain)
                BeginPlain(r);
            else
                Walk(r);
        }
    }
    if (r.fade || r.slide) FollowClock(r);
    ReleaseDead();
    return handle;
}

// A screen's dots fade together, a column's dots slide together: a fade or slide played right after
// one of its kind on the same clock takes that clock's outcome at every frame. Not while the frame's
// walk has the one before still to come (a completion call playing fades): it moves on this frame,
// the new one on the next.
void Tweens::FollowClock(Runner& r) {
    if (r.place == 0 || !r.alive || (updating_ && r.place - 1 < walkEnd_)) return;
    const Runner& p = *active_[r.place - 1];
    if (!p.alive || p.fade != r.fade || p.slide != r.slide || p.started != r.started || p.time != r.time ||
        p.delayLeft != r.delayLeft || p.loopDuration != r.loopDuration || p.realTime != r.realTime)
        return;
    const Step& ps = p.steps.front();
    const Step& rs = r.steps.front();
    if (ps.tween.ease_ != rs.tween.ease_) return;
    // Once begun, a fade keeps its last progress in its runner, a slide in its step.
    if (r.started && (r.fade ? p.fieldLast != r.fieldLast : ps.lastProgress != rs.lastProgress)) return;
    r.follows = &p;
}

TweenHandle Tweens::Play(Tween tween, PlayOptions options) {
    Runner& r = Acquire(tween.Target());
    r.steps.emplace_back(std::move(tween), 0.0f);
    r.delayLeft = NonNegative(options.delay);
    r.realTime = options.realTime;
    if (options.onComplete) r.onComplete = std::move(options.onComplete);  // a released runner has none
    return Start(r);
}

TweenHandle Tweens::Play(Sequence sequence) {
    const void* key = sequence.target_;
    for (const Tween& tween : sequence.tweens_) key = WithKey(key, tween.Target());
    Runner& r = Acquire(key);
    float at = 0;
    for (Tween& tween : sequence.tweens_) {
        const float length = tween.Duration();
        r.steps.emplace_back(std::move(tween), at);
        at += length;
    }
    r.loops = sequence.loops_;
    r.loopType = sequence.loopType_;
    r.delayLeft = NonNegative(sequence.delay_);
    r.realTime = sequence.realTime_;
    r.target = sequence.target_;
    r.onStepComplete = std::move(sequence.onStepComplete_);
    r.onComplete = std::move(sequence.onComplete_);
    return Start(r);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> call, bool realTime, const void* target) {
    Runner& r = Acquire(target);
    r.delayLeft = NonNegative(seconds);
    r.realTime = realTime;
    r.target = target;
    r.onComplete = std::move(call);
    return Start(r);
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    if (updating_ || depth_ > 0) {
        Log::Line("tweens: Update called from inside a tween callback; ignored");
        return;
    }
    const float deltas[2] = {NonNegative(scaledDelta), NonNegative(unscaledDelta)};  // by realTime
    updating_ = true;
    // Tweens started by callbacks during this walk were set up by Play and wait for the next
    // frame; killed ones keep their slot until the walk is over (updating_ holds releases off, so
    // no callback's own tween is freed under it).
    const std::size_t count = active_.size();
    walkEnd_ = count;
    // The runners right after the one at i that follow its clock (FollowClock), each handed to
    // `each`, the walk moving past them. One killed since keeps the chain: those after it still
    // follow it.
    const auto followers = [this, count](std::size_t& i, auto&& each) {
        for (const Runner* leader = active_[i]; i + 1 < count && active_[i + 1]->follows == leader; ++i) {
            Runner& f = *active_[i + 1];
            leader = &f;
            each(f);
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        Runner& r = *active_[i];
        if (float* const field = r.field) {
            // Fades, the most frames: a plain runner plays forward, so before its end the progress
            // is in [0, 1) and the write is the blend itself; at its end the value is the end.
            r.time += deltas[r.realTime];
            if (r.time < r.loopDuration) {
                const float progress = r.time / r.loopDuration;
                const bool moved = progress != r.fieldLast;
                float eased = 0;
                if (moved) {
                    r.fieldLast = progress;
                    eased = EvaluateBeforeEnd(r.fieldEase, progress);
                    *field = r.fieldStart + r.fieldChange * eased;
                }
                // The fades on its clock: its outcome, their own values (a killed one has no field).
                const float now = r.time;
                followers(i, [&](Runner& f) {
                    float* const own = f.field;
                    if (!own) return;
                    f.time = now;
                    if (moved) {
                        f.fieldLast = progress;
                        *own = f.fieldStart + f.fieldChange * eased;
                    }
                });
            } else {
                *field = r.fieldEnd;
                Kill(r, true);
            }
            continue;
        }
        if (!r.alive) continue;
        const float delta = deltas[r.realTime];
        if (!r.started) {
            // A delayed tween waits many frames: the wait is tested first.
            r.delayLeft -= delta;
            if (const float left = r.delayLeft; left > 0) {
                followers(i, [left](Runner& f) {
                    if (f.alive) f.delayLeft = left;
                });
                continue;
            }
        }
        if (r.slide && r.started) {
            // A column's slides, as Advance takes a lone step forward; placing a transform calls no
            // user code, so none of them can be killed on the way.
            r.time += delta;
            if (r.time < r.loopDuration) {
                Step& s = *r.lone;
                const float progress = r.time / s.tween.Duration();
                const bool moved = progress != s.lastProgress;
                float eased = 0;
                if (moved) {
                    s.lastProgress = progress;
                    eased = EvaluateBeforeEnd(s.tween.ease_, progress);
                    WriteAxis(*r.axis, Blend(s.start[0], s.end[0], progress, eased), s.tween.snapping_);
                }
                const float now = r.time;
                followers(i, [&](Runner& f) {
                    if (!f.alive) return;
                    f.time = now;
                    if (moved) {
                        Step& own = *f.lone;
                        own.lastProgress = progress;
                        WriteAxis(*f.axis, Blend(own.start[0], own.end[0], progress, eased), own.tween.snapping_);
                    }
                });
            } else {
                Finish(r);
            }
            continue;
        }
        Advance(r, delta);
    }
    updating_ = false;
    ReleaseDead();
}

bool Tweens::Alive(std::uint32_t slot, std::uint32_t generation) const {
    return slot < runners_.size() && runners_[slot]->alive && runners_[slot]->generation == generation;
}

void Tweens::Kill(Runner& r, bool callComplete) {
    if (!r.alive) return;
    r.alive = false;
    r.field = nullptr;
    ++r.generation;  // every handle to it goes stale
    pendingRelease_ = true;
    firstDead_ = std::min(firstDead_, r.place);
    if (callComplete && r.onComplete) {
        Depth depth(depth_);
        r.onComplete();
    }
}

int Tweens::KillTarget(const void* target, bool callComplete) {
    if (!target) return 0;
    if (manyKeyed_ == 0 && keyed_[Bucket(target)] == 0) {
        ReleaseDead();
        return 0;
    }
    int killed = 0;
    // Completion calls may start tweens; those are not this call's to kill.
    const std::size_t count = active_.size();
    const auto candidate = [target](const void* key) { return key == target || key == ManyKeys; };
    const auto ownKey = [target](const void* key) { return key == target; };
    const bool anyMany = manyKeyed_ > 0;  // the entries up to count stay as they are during the loop
    for (std::size_t i = 0; i < count; ++i) {
        // Few entries are candidates: they are found without a look at the runners, and without a
        // second comparison while no runner has many keys (most of the time).
        const auto from = keys_.begin() + std::ptrdiff_t(i), to = keys_.begin() + std::ptrdiff_t(count);
        i = static_cast<std::size_t>((anyMany ? std::find_if(from, to, candidate) : std::find_if(from, to, ownKey)) -
                                     keys_.begin());
        if (i == count) break;
        Runner& r = *active_[i];
        if (keys_[i] == ManyKeys && !r.Animates(target)) continue;
        if (r.alive) {
            Kill(r, callComplete);
            ++killed;
        }
    }
    ReleaseDead();
    return killed;
}

void Tweens::KillAll() {
    for (Runner* r : active_) Kill(*r, false);
    ReleaseDead();
}

bool Tweens::HasTweens(const void* target) const {
    if (!target) return false;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const Runner& r = *active_[i];
        if ((keys_[i] == target || (keys_[i] == ManyKeys && r.Animates(target))) && r.alive) return true;
    }
    return false;
}

int Tweens::ActiveCount() const {
    return static_cast<int>(
        std::count_if(active_.begin(), active_.end(), [](const Runner* r) { return r->alive; }));
}

bool Tweens::Moving(bool gameTimeRuns) const {
    return std::any_of(active_.begin(), active_.end(),
                       [&](const Runner* r) { return r->alive && (r->realTime || gameTimeRuns); });
}

void Tweens::SetRandom(UniformSource source) { random_ = std::move(source); }

// The tween's own source comes first, then the manager's, then the built-in generator.
float Tweens::Uniform(const UniformSource& preferred) {
    float u;
    if (preferred) {
        u = preferred();
    } else if (random_) {
        u = random_();
    } else {
        u = std::uniform_real_distribution<float>(0.0f, 1.0f)(fallbackRandom_);
    }
    // NaN fails both comparisons and becomes 0, and a result of exactly 1 is turned into 0 as
    // well.
    return u >= 0 && u < 1 ? u : 0;  // a faulty source must not throw the shake out of its bounds
}

// ---- Running ---------------------------------------------------------------------------------

// Kept in line in Update, where it runs for every runner but fades and plain slides under way.
// Update has counted down a wait already: a runner not started here has just ended its wait.
[[gnu::always_inline]] inline void Tweens::Advance(Runner& r, float delta) {
    if (!r.started) {
        delta = -r.delayLeft;  // the time past the delay counts
        r.delayLeft = 0;
        r.started = true;
        r.time += delta;
        if (r.plain) return BeginPlain(r);
        Walk(r);
        return;
    }
    if (Step* const lone = r.lone) {
        r.time += delta;
        if (r.time < r.loopDuration) {
            // In the middle of its loop: one write, as the walk would make it. Its loop is its
            // duration and 0 <= t <= duration, so the quotient needs no clamp.
            const float t = r.backward ? r.loopDuration - r.time : r.time;
            const float progress = t / lone->tween.Duration();
            if (progress != lone->lastProgress) {
                lone->lastProgress = progress;
                // Forward, t is below the duration and so the progress below 1.
                const Ease ease = lone->tween.ease_;
                const float eased = r.backward ? Evaluate(ease, progress) : EvaluateBeforeEnd(ease, progress);
                if (const Tween::WorldAxis* const axis = r.axis)
                    WriteAxis(*axis, Blend(lone->start[0], lone->end[0], progress, eased), lone->tween.snapping_);
                else
                    Write(*lone, progress, eased);
            }
            return;
        }
        if (r.plain) return Finish(r);
        Walk(r);
        return;
    }
    r.time += delta;
    if (r.plain) return BeginPlain(r);
    Walk(r);
}

// What the walk does for a plain runner at its start: its step begins (a plain step starts at 0)
// and is written; a zero-length one, or one whose delay ended past its length, ends at once.
void Tweens::BeginPlain(Runner& r) {
    Step& s = r.steps.front();
    float* const* field = std::get_if<float*>(&s.tween.access_);
    if (field && !s.tween.snapping_) return BeginFade(r, s, **field);
    const std::uint32_t slot = r.slot, generation = r.generation;
    if (field) {
        // Begin's case for a (snapped) field, which calls nothing that could kill the runner.
        s.begun = true;
        s.lastProgress = -1;
        CopyChannels(s.tween.end_, s.end);
        s.start[0] = **field;
    } else {
        Begin(s);
        if (!Alive(slot, generation)) return;
    }
    r.lone = &s;
    r.axis = std::get_if<Tween::WorldAxis>(&s.tween.access_);
    const float t = std::min(r.time, r.loopDuration);
    const float length = s.tween.Duration();
    const float progress = length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    if (progress != s.lastProgress) {
        s.lastProgress = progress;
        if (Write(s, progress) && !Alive(slot, generation)) return;
    }
    if (r.time >= r.loopDuration) Kill(r, true);
}

// BeginPlain's case for an unsnapped field (fades, the most begun), apart from the general case
// and its saving of registers. Nothing before the completion call can kill the runner.
void Tweens::BeginFade(Runner& r, Step& s, float& field) {
    s.begun = true;
    CopyChannels(s.tween.end_, s.end);
    s.start[0] = field;
    r.lone = &s;
    r.axis = nullptr;
    const float t = std::min(r.time, r.loopDuration);
    const float length = s.tween.Duration();
    // Never -1, the last progress of a step just begun: it is always written.
    const float progress = length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    s.lastProgress = progress;
    field = Blend(s.start[0], s.end[0], progress, Evaluate(s.tween.ease_, progress));
    if (r.time >= r.loopDuration) {
        Kill(r, true);
        return;
    }
    r.field = &field;
    r.fieldStart = s.start[0];
    r.fieldEnd = s.end[0];
    r.fieldChange = s.end[0] - s.start[0];
    r.fieldLast = progress;
    r.fieldEase = s.tween.ease_;
}

// What the walk does for a plain runner whose time has reached its end: the step is written at its
// end (its length is the loop's), and the runner completes.
void Tweens::Finish(Runner& r) {
    Step& s = *r.lone;
    if (s.lastProgress != 1.0f) {
        s.lastProgress = 1.0f;
        const std::uint32_t slot = r.slot, generation = r.generation;
        if (Write(s, 1.0f) && !Alive(slot, generation)) return;
    }
    Kill(r, true);
}

// Writes the runner at its time and goes on through the loops that time has passed.
void Tweens::Walk(Runner& r) {
    const std::uint32_t slot = r.slot, generation = r.generation;
    for (;;) {
        const float t = std::min(r.time, r.loopDuration);
        if (!ApplyAt(r, r.backward ? r.loopDuration - t : t)) return;
        if (r.time < r.loopDuration) return;
        r.time -= r.loopDuration;
        ++r.completedLoops;
        const bool last = r.loops >= 0 && r.completedLoops >= r.loops;
        if (r.onStepComplete) {
            r.onStepComplete();
            // It may have killed this sequence (and started another): then no further loop.
            if (!Alive(slot, generation)) return;
        }
        if (last) {
            Kill(r, true);
            return;
        }
        NextLoop(r);
        if (!Alive(slot, generation)) return;
        if (r.loopDuration <= 0) return;  // zero-length loops: one a frame, never a hang
    }
}

bool Tweens::ApplyAt(Runner& r, float time) {
    const std::uint32_t slot = r.slot, generation = r.generation;
    const std::size_t n = r.steps.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Backwards, the later steps are written first so the earliest one at `time` wins.
        Step& s = r.steps[r.backward ? n - 1 - k : k];
        if (!s.begun) {
            if (time < s.offset) continue;
            Begin(s);
            if (!Alive(slot, generation)) return false;
            if (n == 1) {
                r.lone = &s;
                r.axis = std::get_if<Tween::WorldAxis>(&s.tween.access_);
            }
        }
        const float length = s.tween.Duration();
        const float progress = length > 0 ? std::clamp((time - s.offset) / length, 0.0f, 1.0f)
                                          : (time >= s.offset ? 1.0f : 0.0f);
        if (progress == s.lastProgress) continue;
        s.lastProgress = progress;
        if (Write(s, progress) && !Alive(slot, generation)) return false;
    }
    return true;
}

void Tweens::Begin(Step& s) {
    s.begun = true;
    s.lastProgress = -1;
    const Tween& tween = s.tween;
    CopyChannels(tween.end_, s.end);
    if (float* const* field = std::get_if<float*>(&tween.access_)) {
        s.start[0] = **field;  // fades, the most begun
        return;
    }
    switch (tween.kind_) {
        case Tween::Kind::Value:
            std::visit(
                [&](const auto& access) {
                    using A = std::decay_t<decltype(access)>;
                    if constexpr (std::is_same_v<A, float*>) {
                        s.start[0] = *access;
                    } else if constexpr (std::is_same_v<A, Color*>) {
                        const Color v = *access;
                        s.start[0] = v.r, s.start[1] = v.g, s.start[2] = v.b, s.start[3] = v.a;
                    } else if constexpr (std::is_same_v<A, Tween::WorldAxis>) {
                        s.start[0] = access.transform->Position().*access.axis;
                    } else if constexpr (std::is_same_v<A, Tween::ShakeAccess>) {
                        // a shake's kind is Shake
                    } else {
                        using T = std::decay_t<decltype(access.get())>;
                        const T v = access.get();
                        if constexpr (std::is_same_v<T, float>) {
                            s.start[0] = v;
                        } else if constexpr (std::is_same_v<T, Vec2>) {
                            s.start[0] = v.x, s.start[1] = v.y;
                        } else if constexpr (std::is_same_v<T, Vec3>) {
                            s.start[0] = v.x, s.start[1] = v.y, s.start[2] = v.z;
                        } else {
                            s.start[0] = v.r, s.start[1] = v.g, s.start[2] = v.b, s.start[3] = v.a;
                        }
                    }
                },
                tween.access_);
            break;
        case Tween::Kind::Rotation: {
            const float from = NormalizeDegrees(std::get<Tween::Access<float>>(tween.access_).get());
            s.start[0] = from;
            if (tween.rotateMode_ == RotateMode::Shortest) {
                float turn = NormalizeDegrees(tween.end_[0] - from);
                if (turn > 180.0f) turn -= 360.0f;
                s.end[0] = from + turn;
            }
            break;
        }
        case Tween::Kind::Shake: {
            const auto& access = std::get<Tween::ShakeAccess>(tween.access_);
            s.origin = access.position.get();
            const ShakeSettings& shake = access.settings;
            const float wanted = shake.vibrato * tween.Duration() + 0.5f;
            const int segments = wanted > 2 ? static_cast<int>(std::min(wanted, float(MaxShakeSegments))) : 2;
            const float strength = std::isfinite(shake.strength) ? std::fabs(shake.strength) : 0.0f;
            const float spread = std::isfinite(shake.randomness) ? std::clamp(shake.randomness, 0.0f, 360.0f) : 0.0f;
            if (s.path.capacity() == 0 && !spareShakePaths_.empty()) {
                s.path = std::move(spareShakePaths_.back());
                spareShakePaths_.pop_back();
            }
            s.path.assign(static_cast<std::size_t>(segments) + 1, Vec2{});
            float angle = Uniform(access.random) * 360.0f;
            for (int i = 1; i < segments; ++i) {
                if (i > 1) angle += 180.0f + (Uniform(access.random) - 0.5f) * spread;
                const float reach = shake.fadeOut ? strength * float(segments - i) / float(segments) : strength;
                s.path[i] = Vec2{std::cos(angle * DegreesToRadians), std::sin(angle * DegreesToRadians)} * reach;
            }
            break;
        }
    }
}

// Fades are most writes: a plain float field is written here, everything else through the
// dispatch below.
inline bool Tweens::Write(Step& s, float progress) { return Write(s, progress, Evaluate(s.tween.ease_, progress)); }

inline bool Tweens::Write(Step& s, float progress, float eased) {
    const Tween& tween = s.tween;
    if (float* const* field = std::get_if<float*>(&tween.access_)) {
        const float v = Blend(s.start[0], s.end[0], progress, eased);
        **field = tween.snapping_ ? std::round(v) : v;
        return false;
    }
    if (const auto* axis = std::get_if<Tween::WorldAxis>(&tween.access_)) {
        WriteAxis(*axis, Blend(s.start[0], s.end[0], progress, eased), tween.snapping_);
        return false;
    }
    return WriteThrough(s, progress, eased);
}

// Slides of one axis, the most written after fades, kept apart from the dispatch of the rest and
// its saving of registers. Placing a transform calls no user code.
void Tweens::WriteAxis(const Tween::WorldAxis& axis, float value, bool snapping) {
    Vec3 p = axis.transform->Position();
    p.*axis.axis = snapping ? std::round(value) : value;
    axis.transform->SetPosition(p);
}

bool Tweens::WriteThrough(Step& s, float progress, float eased) {
    const Tween& tween = s.tween;
    if (const auto* access = std::get_if<Tween::Access<float>>(&tween.access_)) {
        // Moves of one axis, turns and progress calls: the usual setter, taken before the rest.
        const float v = Blend(s.start[0], s.end[0], progress, eased);
        access->set(tween.snapping_ ? std::round(v) : v);
        return true;
    }
    if (tween.kind_ == Tween::Kind::Shake) {
        const auto& shake = std::get<Tween::ShakeAccess>(tween.access_);
        Vec3 at = s.origin;
        if (progress < 1) {
            // Straight moves between the path's points stay inside the strength's circle.
            const int segments = static_cast<int>(s.path.size()) - 1;
            const float along = eased * float(segments);
            const int i = std::clamp(static_cast<int>(along), 0, segments - 1);
            const float f = along - float(i);
            const Vec2 offset = s.path[i] + (s.path[i + 1] - s.path[i]) * f;
            at.x += offset.x;
            at.y += offset.y;
            if (shake.settings.snapping) at.x = std::round(at.x), at.y = std::round(at.y);
        }
        shake.position.set(at);
        return true;
    }
    // Only the channels the value has are worked out.
    const auto channel = [&](int c) {
        const float v = Blend(s.start[c], s.end[c], progress, eased);
        return tween.snapping_ ? std::round(v) : v;
    };
    return std::visit(
        [&](const auto& access) {
            using A = std::decay_t<decltype(access)>;
            if constexpr (std::is_same_v<A, float*>) {
                *access = channel(0);  // Write takes these itself
                return false;
            } else if constexpr (std::is_same_v<A, Color*>) {
                *access = Color{channel(0), channel(1), channel(2), channel(3)};
                return false;
            } else if constexpr (std::is_same_v<A, Tween::WorldAxis>) {
                return false;  // Write takes these itself
            } else if constexpr (std::is_same_v<A, Tween::ShakeAccess>) {
                return true;  // taken above
            } else {
                using T = std::decay_t<decltype(access.get())>;
                if constexpr (std::is_same_v<T, float>) {
                    access.set(channel(0));
                } else if constexpr (std::is_same_v<T, Vec2>) {
                    access.set(Vec2{channel(0), channel(1)});
                } else if constexpr (std::is_same_v<T, Vec3>) {
                    access.set(Vec3{channel(0), channel(1), channel(2)});
                } else {
                    access.set(Color{channel(0), channel(1), channel(2), channel(3)});
                }
                return true;
            }
        },
        tween.access_);
}

void Tweens::NextLoop(Runner& r) {
    switch (r.loopType) {
        case LoopType::Restart: {
            // Back to the very start: written last to first so the first step's start wins.
            const std::uint32_t slot = r.slot, generation = r.generation;
            for (std::size_t k = r.steps.size(); k-- > 0;) {
                Step& s = r.steps[k];
                s.lastProgress = 0;
                if (Write(s, 0) && !Alive(slot, generation)) return;
            }
            break;
        }
        case LoopType::Yoyo: r.backward = !r.backward; break;
        case LoopType::Incremental:
            // Each step goes on from its end by the same change; at progress 0 it stands where it is.
            for (Step& s : r.steps) {
                if (s.tween.kind_ == Tween::Kind::Shake) continue;
                for (int c = 0; c < 4; ++c) {
                    const float change = s.end[c] - s.start[c];
                    s.start[c] = s.end[c];
                    s.end[c] += change;
                }
                s.lastProgress = 0;
            }
            break;
    }
}

void Tweens::ReleaseNow() {
    pendingRelease_ = false;
    // Every entry before the first killed one is alive and stays where it is: the compaction starts
    // there, and touches none of the long-lived runners ahead of it.
    const std::size_t first = firstDead_;
    firstDead_ = NoneDead;
    // Through local pointers: nothing here can move the lists, and the compiler could not tell.
    Runner** const runners = active_.data();
    const void** const keys = keys_.data();
    const std::size_t count = active_.size();
    std::size_t kept = first;
    for (std::size_t i = first; i < count; ++i) {
        Runner* const r = runners[i];
        if (r->alive) {
            r->place = static_cast<std::uint32_t>(kept);
            runners[kept] = r;
            keys[kept++] = keys[i];
        } else {
            releasing_.push_back(r);
            --keyed_[Bucket(keys[i])];
            if (keys[i] == ManyKeys) --manyKeyed_;
        }
    }
    active_.resize(kept);
    keys_.resize(kept);
    // Clearing runs the destructors of captured state, which might start or kill tweens: the
    // lists are consistent by now, and a slot is only offered again once it is clean.
    Depth depth(depth_);
    for (Runner* const released : releasing_) {
        Runner& r = *released;
        for (Step& step : r.steps)
            if (step.path.capacity() > 0) spareShakePaths_.push_back(std::move(step.path));
        r.steps.clear();
        r.lone = nullptr;
        r.axis = nullptr;
        if (!r.plain) r.onStepComplete = nullptr;  // a plain runner has none
        r.onComplete = nullptr;
        free_.push_back(r.slot);
    }
    releasing_.clear();
}

}  // namespace Platform
