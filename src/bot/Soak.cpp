/*
 * Plays a long run of levels with the bot in one session, then judges what the run left behind.
 * The frame loop counts wins and losses and takes samples of the objects and memory in use. Once
 * the session is closed, the stored progress and the event names read back from its analytics file
 * fill one ledger, and each check compares the two sides of it. Checks append to a shared list of
 * problems instead of stopping, so one run reports all it found, and an empty list is what makes
 * the run pass.
 */
#include "bot/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/GameSession.h"
#include "bot/Autoplayer.h"
#include "core/GameManager.h"
#include "flow/Constant.h"
#include "flow/StoredKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/desktop/FileStorage.h"
#include "platform/desktop/ThreadWriter.h"
#include "platform/engine/Preferences.h"

#if defined(__SANITIZE_ADDRESS__)
#define PINDRIFT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested inside its own block because a preprocessor without __has_feature could not parse the
// call in the #elif condition itself.
#define PINDRIFT_UNDER_ASAN 1
#endif
#endif

namespace Trelvik::Pindrift {

namespace {

// Every so many boards one shot is lost on purpose: losses and rebuilt boards are soaked too.
constexpr int kMissEvery = 7;

// The state at one win. Samples are pushed in the order of wins, so an index into their list
// stands for a share of the run.
struct Sample {
    int wins = 0;
    std::uint64_t made = 0;
    std::size_t held = 0;
    long residentKb = 0;
};

// The second number in statm is the resident size in pages, turned into kB by the page size: with
// 4096-byte pages, 1000 pages give 4000 kB. An unreadable file gives 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// "start12" -> {"start", 12}; nothing for other events.
std::optional<std::pair<std::string, int>> LevelEvent(const std::string& name) {
    for (const char* kind : {"start", "level", "fail"}) {
        const std::string k = kind;
        // The name must be longer than the prefix, since all_of accepts an empty range and stoi
        // throws on an empty string: a bare "start" is no level event, nor is "start1x".
        if (name.size() > k.size() && name.starts_with(k) &&
            std::all_of(name.begin() + static_cast<long>(k.size()), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::pair{k, std::stoi(name.substr(k.size()))};
    }
    return std::nullopt;
}

// Takes the first name field of each line, in file order, by plain text search: the 8 skipped
// characters are the searched key with its quotes, and the value ends at the next quote. Lines
// without the key are left out.
std::vector<std::string> EventNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("\"name\":\"");
        if (at == std::string::npos) continue;
        names.push_back(line.substr(at + 8, line.find('"', at + 8) - at - 8));
    }
    return names;
}

}  // namespace

// Replays the events against the level that should be in play: a pass moves it up by one, a fail
// leaves it, so the same level must start again. The totals are then compared with what the frame
// loop counted and the store kept.
void CheckProgress(const SoakLedger& ledger, std::vector<std::string>& problems) {
    int starts = 0, passes = 0, fails = 0, lastStart = 0, highestStart = 0;
    int current = ledger.firstLevel;
    bool orderReported = false;
    for (const std::string& name : ledger.events) {
        const auto event = LevelEvent(name);
        if (!event) continue;
        const auto& [kind, level] = *event;
        // Only the first event out of order is reported, as one slip can put those after it out of
        // step too.
        if (level != current && !orderReported) {
            problems.push_back("event " + name + " while level " + std::to_string(current) + " was in play");
            orderReported = true;
        }
        if (kind == "start") {
            ++starts;
            lastStart = level;
            highestStart = std::max(highestStart, level);
        } else if (kind == "level") {
            ++passes;
            current = level + 1;
        } else {
            ++fails;
        }
    }
    auto expect = [&](const std::string& what, int seen, int wanted) {
        if (seen != wanted)
            problems.push_back(what + ": " + std::to_string(seen) + ", expected " + std::to_string(wanted));
    };
    expect("level events against levels won", passes, ledger.wins);
    expect("fail events against levels lost", fails, ledger.losses);
    // Each win or loss opens another level, and the first start comes before them all: start1,
    // level1, start2, fail2, start2 is one win, one loss and three starts.
    expect("start events against levels started", starts, ledger.wins + ledger.losses + 1);
    expect("stored LEVEL_PLAYED against the last start event", ledger.levelPlayed, lastStart);
    expect("stored LEVEL against the highest start event", ledger.levelUnlocked, highestStart);
}

void CheckMissions(const SoakLedger& ledger, std::vector<std::string>& problems) {
    int wins = 0, losses = 0, highest = 0;
    for (const std::string& name : ledger.events) {
        const auto event = LevelEvent(name);
        if (!event) continue;
        if (event->first == "level") {
            ++wins;
            highest = std::max(highest, event->second);
        } else if (event->first == "fail") {
            ++losses;
        }
    }
    const int wanted[] = {highest, highest, highest, wins, losses, 0};
    for (std::size_t i = 0; i < std::size(wanted); ++i) {
        // A balance absent from the ledger counts as -1, which no wanted value can equal, so a
        // short list is reported rather than read past its end.
        const int stored = i < ledger.missionBalances.size() ? ledger.missionBalances[i] : -1;
        if (stored != wanted[i])
            problems.push_back("stored balance of mission " + std::to_string(i) + ": " + std::to_string(stored) +
                               ", the events say " + std::to_string(wanted[i]));
    }
}

std::vector<SoakCheck> SoakChecks() { return {CheckProgress, CheckMissions}; }

int RunSoak(const SoakSetup& setup) {
    for (const char* file : {"prefs.json", "analytics.jsonl"})
        if (std::filesystem::exists(setup.folder / file)) {
            std::cerr << "pindrift: --soak needs a fresh data folder: " << setup.folder.string() << " already holds "
                      << file << "\n";
            return 2;
        }
    Platform::Log::SetSink([](std::string_view, void*) {}, nullptr);
    SoakLedger ledger;
    std::vector<Sample> samples;
    // Gives about twenty samples on long runs: 100 levels sample every 5th win. Below 40 levels
    // each win is sampled, and the lower bound keeps the modulo below from dividing by zero.
    const int every = std::max(1, setup.levels / 20);
    long frames = 0;
    {
        Platform::Desktop::FileStorage files(setup.folder);
        Platform::Desktop::ThreadWriter writer;
        Platform::Preferences store(files, writer, StoredKeys());
        GameSession session(store, {540, 960, setup.seed}, setup.assets);
        Platform::Engine& engine = session.GetEngine();
        session.LoadGameScene(nullptr);
        ledger.firstLevel = store.GetInt(Constant::LAST_LEVEL_PLAYED, 1);
        Autoplayer bot({.missEvery = kMissEvery});
        // A result counts only in the frame where the game turns over, not in each frame it stays
        // so. Starting as true keeps a board that is not yet running from counting as a loss.
        bool wasOver = true;
        // Allows 18000 frames a level on average, so a bot that gets stuck ends as a reported
        // problem instead of an endless run. The cast comes first so that the product is computed
        // as long.
        const long limit = static_cast<long>(setup.levels) * 60 * 300;
        for (; frames < limit; ++frames) {
            bot.BeforeFrame(engine);
            engine.Frame();
            const GameManager* game = GameManager::Instance;
            if (!game) break;
            if (game->isGameOver && !wasOver) {
                if (game->success) {
                    ++ledger.wins;
                    if (ledger.wins % every == 0 || ledger.wins == setup.levels)
                        samples.push_back({ledger.wins, engine.ObjectsMade(), engine.ObjectCount(), ResidentKb()});
                } else {
                    ++ledger.losses;
                }
            }
            wasOver = game->isGameOver;
            // Over once the level after the last one is open: its start is reported too.
            if (ledger.wins >= setup.levels && !game->isGameOver) break;
        }
        engine.Quit();
        store.Flush();
        // Read after the quit and the flush, while the store still exists; the events are read
        // once the block has destroyed the session and its writer.
        ledger.levelPlayed = store.GetInt(Constant::LAST_LEVEL_PLAYED, 0);
        ledger.levelUnlocked = store.GetInt(Constant::LEVEL_UNLOCKED, 0);
        for (int i = 0; i < 6; ++i)
            ledger.missionBalances.push_back(store.GetInt(Constant::MISSION_BALANCE + std::to_string(i), 0));
    }
    Platform::Log::SetSink(nullptr, nullptr);
    ledger.events = EventNames(setup.folder / "analytics.jsonl");

    std::vector<std::string> problems;
    if (ledger.wins < setup.levels)
        problems.push_back("the bot won " + std::to_string(ledger.wins) + " of " + std::to_string(setup.levels) +
                           " levels in " + std::to_string(frames) + " frames");
    std::cerr << "levels won\tobjects made\tobjects held\tresident kB\n";
    for (const Sample& s : samples)
        std::cerr << s.wins << "\t" << s.made << "\t" << s.held << "\t" << s.residentKb << "\n";
    // With fewer samples the growth checks are skipped. With 20, the middle is index 10 and the
    // quarter index 5, each compared with index 19.
    if (samples.size() >= 4) {
        // Pools fill over the first levels; from the middle of the run on nothing may be added.
        const Sample& middle = samples[samples.size() / 2];
        const Sample& last = samples.back();
        if (last.made > middle.made)
            problems.push_back("objects made grew from " + std::to_string(middle.made) + " to " +
                               std::to_string(last.made) + " in the second half");
        if (last.held > middle.held)
            problems.push_back("objects held grew from " + std::to_string(middle.held) + " to " +
                               std::to_string(last.held) + " in the second half");
#ifndef PINDRIFT_UNDER_ASAN
        const Sample& quarter = samples[samples.size() / 4];
        // Unlike the object counts, resident memory may drift a little, so only growth beyond this
        // slack counts.
        constexpr long kResidentSlackKb = 2048;
        if (last.residentKb > quarter.residentKb + kResidentSlackKb)
            problems.push_back("resident memory grew from " + std::to_string(quarter.residentKb) + " kB to " +
                               std::to_string(last.residentKb) + " kB");
#endif
    }
    for (const SoakCheck& check : SoakChecks()) check(ledger, problems);

    std::cout << "soak: " << ledger.wins << " levels won, " << ledger.losses << " lost, from level " << ledger.firstLevel
              << " to " << ledger.levelPlayed << ", " << frames << " frames\n";
    for (const std::string& p : problems) std::cout << "soak: problem: " << p << "\n";
    std::cout << (problems.empty() ? "soak: every check held\n" : "soak: failed\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace Trelvik::Pindrift
