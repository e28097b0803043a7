/*
 * Decides whether a level can be won by trying tap frames in depth-first order. SearchForWin
 * starts a Searcher with no taps, and each Search call settles one more shot. It replays the taps
 * so far while watching the board, lists the frames worth trying and plays each as a trial. A
 * trial that brings the new dot home leads one shot deeper; one that fails is taken back off the
 * shared tap list. The result gathers the run count and the furthest dead end along the way.
 */
#include "bot/WinSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

#include "bot/Autoplayer.h"
#include "core/GameManager.h"

namespace Trelvik::Pindrift {

namespace {

// Below any finite limit, so a frame on which the board was closed is always dropped from the
// candidates.
constexpr float kNotOpen = -std::numeric_limits<float>::infinity();

struct Replay {
    bool lost = false;
    bool won = false;
    int home = 0;
    long from = -1;          // first frame observed
    std::vector<float> gaps;  // forecast gaps of a tap at from, from + 1, ...
    int spacing = 3;
};

// Plays taps (frame numbers, the first frame is 1) in a fresh run until `home` dots are home, the
// level is lost or the frame limit; observes the forecast gap of `window` frames from `from` (or
// from the board's opening when from < 0; window < 0: one turning step).
Replay Play(const LevelRunSetup& setup, const std::vector<long>& taps, int home, long from, bool observe,
            long frameLimit) {
    Replay out;
    out.from = from;
    LevelRun run(setup);
    // Gaps worked out in full: the candidates are played best first.
    Autoplayer watch({.gapFloor = -std::numeric_limits<float>::infinity()});
    watch.tapping = false;
    std::size_t next = 0;
    long window = -1;
    for (long f = 1; f <= frameLimit; ++f) {
        // A run that only plays its taps needs no forecast.
        if (observe) watch.BeforeFrame(run.GetEngine());
        if (f == 1) run.PressButton("PlayButton");
        const BoardReading& board = watch.Reading();
        if (board.open) {
            out.spacing = ShotSpacingFrames(board.shot);
        }
        if (observe) {
            if (out.from < 0 && board.open) out.from = f;
            // One full step from the moment the next shot may leave.
            if (out.from >= 0 && f == out.from && window < 0)
                window = (board.turn ? std::lround(board.turn->duration / board.turn->frameStep) : 600) +
                         (from >= 0 ? out.spacing : 0);
            if (out.from >= 0 && f >= out.from && f < out.from + window)
                out.gaps.push_back(board.open ? watch.Gap() : kNotOpen);
        }
        // Only the next tap in the list is compared, so the frames must ascend strictly: one
        // already passed would hold back all those behind it.
        if (next < taps.size() && taps[next] == f) {
            run.TapMiddle();
            ++next;
        }
        run.Frame();
        out.home = run.DotsHome();
        if (run.Lost()) {
            out.lost = true;
            return out;
        }
        if (run.Won()) out.won = true;
        // Frame from + window - 1 is the last one recorded, so an observing run may not stop
        // before it even when its dots are home.
        const bool observed = !observe || (window >= 0 && f + 1 >= out.from + window);
        if (next == taps.size() && out.home >= home && observed) return out;
    }
    return out;
}

class Searcher {
public:
    Searcher(const LevelRunSetup& setup, WinSearchLimits limits) : setup_(setup), limits_(limits) {}

    enum class Step { Found, DeadEnd, OutOfBudget };

    // On Found the taps are left in place, as they are the answer; on DeadEnd the list is back as
    // the caller passed it. Both places that start a run check the budget first, so runs never
    // exceeds it.
    Step Search(std::vector<long>& taps, WinSearchResult& result) {
        if (result.runs >= limits_.runBudget) return Step::OutOfBudget;
        const int shot = static_cast<int>(taps.size()) + 1;
        const long from = taps.empty() ? -1 : taps.back();
        Replay profile = Play(setup_, taps, static_cast<int>(taps.size()), from, true, limits_.frameLimit);
        ++result.runs;
        // A trial stops as soon as its dots are home, so a win that registers on a later frame is
        // picked up by this longer run.
        if (profile.won) return Step::Found;
        if (profile.lost || profile.from < 0) return Step::DeadEnd;
        // The frames a shot may leave at: after the last one has moved on, within one step.
        std::vector<long> frames;
        std::vector<float> gaps;
        const long start = taps.empty() ? profile.from : taps.back() + profile.spacing;
        for (std::size_t i = 0; i < profile.gaps.size(); ++i) {
            const long f = profile.from + static_cast<long>(i);
            // With the default limit of -0.1 a frame with gap -0.05 is still played, while one at
            // exactly -0.1 is skipped.
            if (f < start || profile.gaps[i] <= limits_.blockedBelow) continue;
            frames.push_back(f);
            gaps.push_back(profile.gaps[i]);
        }
        std::vector<std::size_t> order(frames.size());
        std::iota(order.begin(), order.end(), 0);
        // Equal gaps keep their frame order, so the earlier frame is tried first and the search
        // repeats identically.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return gaps[a] > gaps[b]; });

        float best = kNotOpen;
        for (float g : profile.gaps) best = std::max(best, g);
        for (std::size_t i : order) {
            if (result.runs >= limits_.runBudget) return Step::OutOfBudget;
            taps.push_back(frames[i]);
            const Replay trial = Play(setup_, taps, shot, -1, false, limits_.frameLimit);
            ++result.runs;
            if (trial.won) return Step::Found;
            // A run that reached the frame limit with the dot still out is not lost, but it fails
            // here on the home count.
            if (!trial.lost && trial.home >= shot) {
                const Step next = Search(taps, result);
                if (next != Step::DeadEnd) return next;
            }
            taps.pop_back();
        }
        // Deeper calls return first, so a shallower dead end does not overwrite theirs; at equal
        // depth the latest one is kept.
        if (shot >= result.blockedShot) {
            result.blockedShot = shot;
            result.windowFrames = static_cast<int>(profile.gaps.size());
            result.bestGap = best;
        }
        return Step::DeadEnd;
    }

private:
    const LevelRunSetup& setup_;
    WinSearchLimits limits_;
};

}  // namespace

std::string WinSearchResult::Why() const {
    char gap[32];
    std::snprintf(gap, sizeof gap, "%.2f", static_cast<double>(bestGap));
    switch (verdict) {
        case Verdict::Winnable: return "a winning sequence of " + std::to_string(taps.size()) + " taps exists";
        case Verdict::Unwinnable:
            return "shot " + std::to_string(blockedShot) + ": no tap in the " + std::to_string(windowFrames) +
                   " frames of a full turning step clears the rim dots (widest gap " + gap + " units)";
        case Verdict::Undecided: break;
    }
    return "the search ran out of its " + std::to_string(runs) + " runs";
}

WinSearchResult SearchForWin(const LevelRunSetup& setup, WinSearchLimits limits) {
    WinSearchResult result;
    std::vector<long> taps;
    Searcher searcher(setup, limits);
    switch (searcher.Search(taps, result)) {
        case Searcher::Step::Found:
            result.verdict = WinSearchResult::Verdict::Winnable;
            result.taps = taps;
            break;
        case Searcher::Step::DeadEnd: result.verdict = WinSearchResult::Verdict::Unwinnable; break;
        case Searcher::Step::OutOfBudget: result.verdict = WinSearchResult::Verdict::Undecided; break;
    }
    return result;
}

}  // namespace Trelvik::Pindrift
