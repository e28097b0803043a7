/*
 * Measures one level by letting the bot play it, and turns the figures into a tab-separated row
 * and back. MeasureLevel first watches the board without tapping, then plays the attempts, and
 * searches for a win only if none was won. Rows also carry results between processes, so header,
 * writer and parser must keep the same column order.
 */
#include "bot/LevelFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "bot/Autoplayer.h"
#include "bot/LevelRun.h"
#include "bot/WinSearch.h"
#include "core/GameManager.h"
#include "platform/tween/Ease.h"

namespace Trelvik::Pindrift {

namespace {

std::string EaseName(Platform::Ease ease) {
    using E = Platform::Ease;
    switch (ease) {
        case E::Linear: return "Linear";
        case E::InSine: return "InSine";
        case E::OutSine: return "OutSine";
        case E::InOutSine: return "InOutSine";
        case E::InQuad: return "InQuad";
        case E::OutQuad: return "OutQuad";
        case E::InOutQuad: return "InOutQuad";
        case E::InCubic: return "InCubic";
        case E::OutCubic: return "OutCubic";
        case E::InOutCubic: return "InOutCubic";
        case E::InQuart: return "InQuart";
        case E::OutQuart: return "OutQuart";
        case E::InOutQuart: return "InOutQuart";
        case E::InQuint: return "InQuint";
        case E::OutQuint: return "OutQuint";
        case E::InOutQuint: return "InOutQuint";
        case E::InExpo: return "InExpo";
        case E::OutExpo: return "OutExpo";
        case E::InOutExpo: return "InOutExpo";
        case E::InCirc: return "InCirc";
        case E::OutCirc: return "OutCirc";
        case E::InOutCirc: return "InOutCirc";
        case E::InBounce: return "InBounce";
        case E::OutBounce: return "OutBounce";
        case E::InOutBounce: return "InOutBounce";
    }
    // A value without a case above is written as its number, so the field is never blank.
    return std::to_string(static_cast<int>(ease));
}

std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

std::vector<std::string> Split(const std::string& row) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(row);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline yields no field after a final tab, yet a row ends in one whenever its last column,
    // why, is empty, as for every level the bot has won. Adding the field keeps the count at 14.
    if (!row.empty() && row.back() == '\t') fields.emplace_back();
    return fields;
}

}  // namespace

std::string FiguresHeader() {
    return "level\trim_dots\tshots\tturn_s\tease\tbreathes\tattempts\twins\twin_rate\tmean_win_s\tclear_share\t"
           "longest_wait_s\tverdict\twhy";
}

// Fields are joined without escaping, so the text ones must hold no tab or newline: a tab would
// change the field count and a newline would cut the row in two.
std::string FiguresRow(const LevelFigures& f) {
    return std::to_string(f.level) + "\t" + std::to_string(f.rimDots) + "\t" + std::to_string(f.shots) + "\t" +
           Fixed(f.turnSeconds, 1) + "\t" + f.ease + "\t" + (f.breathes ? "1" : "0") + "\t" +
           std::to_string(f.attempts) + "\t" + std::to_string(f.wins) + "\t" + Fixed(f.WinRate(), 3) + "\t" +
           Fixed(f.meanWinSeconds, 2) + "\t" + Fixed(f.clearShare, 4) + "\t" + Fixed(f.longestWait, 2) + "\t" +
           f.verdict + "\t" + f.why;
}

// Gives back the figures as rounded in the row: a clear share of 0.12345 returns with four
// decimals.
std::optional<LevelFigures> ParseFiguresRow(const std::string& row) {
    const std::vector<std::string> v = Split(row);
    if (v.size() != 14) return std::nullopt;
    // The conversions throw on text that is no number or is out of range; either way the row is
    // refused as a whole.
    try {
        LevelFigures f;
        f.level = std::stoi(v[0]);
        f.rimDots = std::stoi(v[1]);
        f.shots = std::stoi(v[2]);
        f.turnSeconds = std::stof(v[3]);
        f.ease = v[4];
        f.breathes = v[5] == "1";
        f.attempts = std::stoi(v[6]);
        f.wins = std::stoi(v[7]);
        // Column 8, the win rate, is skipped because WinRate works it out from wins and attempts.
        f.meanWinSeconds = std::stod(v[9]);
        f.clearShare = std::stod(v[10]);
        f.longestWait = std::stod(v[11]);
        f.verdict = v[12];
        f.why = v[13];
        return f;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// The moments of a level: watched without a tap over two full turning steps from its opening.
Autoplayer::Stats Watch(const LevelRunSetup& setup) {
    LevelRun run(setup);
    Autoplayer watch;
    watch.tapping = false;
    long window = -1;
    // Two limits in one loop. Until a turn is seen, it gives up after 600 frames; then it runs
    // until the open frames fill the window, so frames with the board closed do not use it up.
    for (long f = 1; window < 0 ? f < 60 * 10 : watch.GetStats().openFrames < window; ++f) {
        watch.BeforeFrame(run.GetEngine());
        // The watcher taps nothing, so Play has to be pressed for it.
        if (f == 1) run.PressButton("PlayButton");
        // Set once, from the first turn seen: a 3 s step at 60 frames a second gives 2 * 180 = 360
        // frames.
        if (window < 0 && watch.BoardOpen() && watch.Reading().turn)
            window = 2 * std::lround(watch.Reading().turn->duration / watch.Reading().turn->frameStep);
        run.Frame();
    }
    return watch.GetStats();
}

// The same setup always gives the same seeds, so a run can be repeated. Level 3, attempt 2 with
// seed 1 gives 1000003 + 303 + 2 = 1000308. Up to 101 attempts, neighbouring levels share no seed.
std::uint64_t AttemptSeed(const MeasureSetup& setup, int level, int attempt) {
    return setup.seed * 1000003u + static_cast<std::uint64_t>(level) * 101u + static_cast<std::uint64_t>(attempt);
}

}  // namespace

LevelFigures MeasureLevel(int level, const MeasureSetup& setup) {
    LevelFigures f;
    f.level = level;
    f.attempts = setup.attempts;
    // Uses attempt 0's seed, as the search below does, so watching, first attempt and search start
    // from the same setup.
    const Autoplayer::Stats moments = Watch({level, AttemptSeed(setup, level, 0), setup.scratch, setup.assets, setup.levelData});
    f.clearShare = moments.openFrames > 0 ? static_cast<double>(moments.clearFrames) / static_cast<double>(moments.openFrames) : 0;
    f.longestWait = static_cast<double>(moments.longestWait) / 60.0;
    double winSeconds = 0;
    // Game seconds at 60 frames each: the default 120 allows 7200 frames.
    const long frameLimit = static_cast<long>(setup.timeLimit * 60);
    for (int a = 0; a < setup.attempts; ++a) {
        LevelRunSetup run{level, AttemptSeed(setup, level, a), setup.scratch, setup.assets, setup.levelData};
        LevelRun play(run);
        Autoplayer bot;
        // The limit runs from the board's opening. The second bound, 600 frames longer, also ends
        // a run whose board never opens.
        while (!play.Over() && play.FramesSinceOpen() < frameLimit && play.Frames() < frameLimit + 600) {
            bot.BeforeFrame(play.GetEngine());
            play.Frame();
        }
        // Read while the run still exists. Each attempt writes these again, and they stay at zero
        // or empty if no game was there.
        if (const GameManager* game = play.Game()) {
            f.rimDots = game->LEVEL.numberDotsOnCircle;
            f.shots = game->LEVEL.numberDotsToCreate;
            f.turnSeconds = game->LEVEL.rotateDelay;
            f.ease = EaseName(game->LEVEL.rotateEaseType);
            f.breathes = game->LEVEL.smoothDecal;
        }
        // Only wins add to the time; a loss or a timeout shows up just as an attempt without a
        // win.
        if (play.Won()) {
            ++f.wins;
            winSeconds += static_cast<double>(play.FramesSinceOpen()) / 60.0;
        }
    }
    f.meanWinSeconds = f.wins > 0 ? winSeconds / f.wins : 0;
    f.verdict = "played";
    // One win already proves the level can be won, so the search is kept for levels without any.
    if (f.wins == 0 && setup.search) {
        const WinSearchResult found =
            SearchForWin({level, AttemptSeed(setup, level, 0), setup.scratch, setup.assets, setup.levelData});
        f.verdict = found.verdict == WinSearchResult::Verdict::Winnable     ? "winnable"
                    : found.verdict == WinSearchResult::Verdict::Unwinnable ? "unwinnable"
                                                                            : "undecided";
        f.why = found.Why();
    }
    return f;
}

}  // namespace Trelvik::Pindrift
