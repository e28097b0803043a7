// The bot's cost: one decision on a live board (reading it, following the breathing, the
// forecast of the flight), and headless frames a second while it plays level after level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocCounter.h"
#include "bot/Autoplayer.h"
#include "bot/LevelRun.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"

namespace {

using Trelvik::Pindrift::Autoplayer;
using Trelvik::Pindrift::LevelRun;

struct Quiet {
    Quiet() { Platform::Log::SetSink([](std::string_view, void*) {}, nullptr); }
    ~Quiet() { Platform::Log::SetSink(nullptr, nullptr); }
};

std::filesystem::path Scratch() { return std::filesystem::temp_directory_path() / "pindrift-bot-bench"; }

// Boards 6 (five breathing rim dots, linear turn), 36 (fast ends of steps) and 90 (six breathing,
// eased both ways), watched without a tap so the board stays open through every phase of the
// ring, step ends included.
void BotDecision(benchmark::State& state) {
    Quiet quiet;
    auto run = std::make_unique<LevelRun>(
        Trelvik::Pindrift::LevelRunSetup{static_cast<int>(state.range(0)), 5, Scratch(), PINDRIFT_ASSETS_DIR, {}});
    Autoplayer bot;
    bot.tapping = false;
    run->PressButton("PlayButton");
    for (int i = 0; i < 120; ++i) {
        bot.BeforeFrame(run->GetEngine());
        run->Frame();
    }
    const std::size_t before = Bench::Allocations();
    long decisions = 0;
    for (auto _ : state) {
        bot.BeforeFrame(run->GetEngine());
        ++decisions;
        state.PauseTiming();
        run->Frame();
        state.ResumeTiming();
    }
    state.counters["allocs_per_decision"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(std::max(decisions, 1L));
    state.counters["clear_share"] =
        static_cast<double>(bot.GetStats().clearFrames) / static_cast<double>(std::max(bot.GetStats().openFrames, 1L));
    run.reset();
    std::filesystem::remove_all(Scratch());
}
BENCHMARK(BotDecision)->Arg(6)->Arg(36)->Arg(90)->ArgName("board");

// The whole frame with the bot deciding before it, from level `start` on: items are frames.
void FramesWhileBotPlays(benchmark::State& state) {
    Quiet quiet;
    const int start = static_cast<int>(state.range(0));
    auto run = std::make_unique<LevelRun>(Trelvik::Pindrift::LevelRunSetup{start, 5, Scratch(), PINDRIFT_ASSETS_DIR, {}});
    Autoplayer bot;
    long frames = 0;
    for (auto _ : state) {
        bot.BeforeFrame(run->GetEngine());
        run->Frame();
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["levels_won"] = Trelvik::Pindrift::GameManager::Instance->UsingDataNum - start;
    run.reset();
    std::filesystem::remove_all(Scratch());
}
BENCHMARK(FramesWhileBotPlays)->Arg(1)->Arg(600)->ArgName("from_level");

}  // namespace
