#pragma once
// A sequence: tweens played one after another, the whole looped. Built as a value, then handed to
// Tweens::Play, which runs it and gives back a handle.
#include <functional>
#include <utility>
#include <vector>

#include "platform/tween/Tween.h"

namespace Platform {

namespace detail {
// Lists of tweens kept for reuse on this thread: a sequence built at every level start allocates
// nothing once warm.
std::vector<Tween> TakeTweenList();
void GiveTweenList(std::vector<Tween>&& list);
}  // namespace detail

class Sequence {
public:
    Sequence() : tweens_(detail::TakeTweenList()) {}
    Sequence(const Sequence& other)
        : tweens_(detail::TakeTweenList()), loops_(other.loops_), loopType_(other.loopType_), delay_(other.delay_),
          realTime_(other.realTime_), target_(other.target_), onStepComplete_(other.onStepComplete_),
          onComplete_(other.onComplete_) {
        tweens_ = other.tweens_;
    }
    Sequence(Sequence&&) noexcept = default;
    Sequence& operator=(const Sequence&) = default;
    Sequence& operator=(Sequence&&) noexcept = default;
    ~Sequence() { detail::GiveTweenList(std::move(tweens_)); }

    // Starts after everything appended before it.
    Sequence& Append(Tween tween) {
        tweens_.push_back(std::move(tween));
        return *this;
    }
    // loops < 0 loops until killed; 0 counts as 1.
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops == 0 ? 1 : loops;
        loopType_ = type;
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // Real time ignores the time scale.
    Sequence& SetRealTime(bool realTime) {
        realTime_ = realTime;
        return *this;
    }
    // A key for Tweens::KillTarget besides the targets of the appended tweens.
    Sequence& SetTarget(const void* target) {
        target_ = target;
        return *this;
    }
    // After every loop, the last one too (before the completion).
    Sequence& OnStepComplete(std::function<void()> call) {
        onStepComplete_ = std::move(call);
        return *this;
    }
    // After the last loop; also on Kill(true).
    Sequence& OnComplete(std::function<void()> call) {
        onComplete_ = std::move(call);
        return *this;
    }

private:
    friend class Tweens;
    std::vector<Tween> tweens_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0;
    bool realTime_ = false;
    const void* target_ = nullptr;
    std::function<void()> onStepComplete_;
    std::function<void()> onComplete_;
};

}  // namespace Platform
