// The real game scene, headless: a frame during play, and the building of a level. Both report
// heap allocations (per frame, per build) after warm-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocCounter.h"
#include "app/GameSession.h"
#include "core/GameManager.h"
#include "flow/StoredKeys.h"
#include "platform/desktop/FileStorage.h"
#include "platform/desktop/ThreadWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/UiRect.h"

namespace {

using Trelvik::Pindrift::GameManager;

// One launched game on a throwaway data folder, past the main screen. One per process: scene
// managers, once destroyed, stay gone for the rest of the run.
struct Session {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "pindrift-bench";
    std::unique_ptr<Platform::Desktop::FileStorage> files;
    Platform::Desktop::ThreadWriter writer;
    std::unique_ptr<Platform::Preferences> prefs;
    std::unique_ptr<Trelvik::Pindrift::GameSession> game;
    Platform::Engine* engine = nullptr;

    Session() {
        Platform::Log::SetSink([](std::string_view, void*) {}, nullptr);
        std::filesystem::remove_all(folder);
        files = std::make_unique<Platform::Desktop::FileStorage>(folder);
        prefs = std::make_unique<Platform::Preferences>(*files, writer, Trelvik::Pindrift::StoredKeys());
        game = std::make_unique<Trelvik::Pindrift::GameSession>(*prefs, Platform::EngineConfig{540, 960, 11},
                                                                PINDRIFT_ASSETS_DIR);
        engine = &game->GetEngine();
        game->LoadGameScene(nullptr);
        Tap(engine->Find("PlayButton")->GetComponent<Platform::UiRect>()->GetScreenRect().Center());
    }
    ~Session() {
        game.reset();
        prefs.reset();
        Platform::Log::SetSink(nullptr, nullptr);
        std::filesystem::remove_all(folder);
    }
    void Tap(Platform::Vec2 at) {
        Platform::FrameInput input;
        input.Tap(at);
        engine->InjectInput(input);
    }
    // A shot every `every` frames (0: none), so levels are won and started again and again.
    void Frame(long index, int every = 15) {
        if (every > 0 && index % every == 0) Tap({270, 480});
        engine->Frame();
    }
};

Session& Game() {
    static Session session;
    return session;
}

// Boards of levels 1 (no ring), 6 (five breathing rim dots) and 12 (four breathing, faster),
// with a shot every 15 frames (levels won, lost and built again as the shots go), or with the
// board left alone (the ring turning, the rim dots breathing).
void PlayFrame(benchmark::State& state) {
    Session& session = Game();
    GameManager::Instance->tmp_level = static_cast<int>(state.range(0));
    const int every = static_cast<int>(state.range(1));
    long frame = 0;
    for (int i = 0; i < 3000; ++i) session.Frame(frame++);
    // Left alone, a board must be open: start a fresh one.
    if (every == 0) {
        GameManager::Instance->CreateGame(GameManager::Instance->UsingDataNum, false);
        for (int i = 0; i < 60; ++i) session.Frame(frame++, 0);
    }
    const std::size_t before = Bench::Allocations();
    const std::size_t beforeAll = Bench::AllThreadsAllocations();
    long frames = 0;
    for (auto _ : state) {
        session.Frame(frame++, every);
        ++frames;
    }
    const double n = static_cast<double>(std::max(frames, 1L));
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / n;
    // With the storage writer's thread, which allocates for each save it writes (levels won).
    state.counters["allocs_all_threads"] = static_cast<double>(Bench::AllThreadsAllocations() - beforeAll) / n;
    state.counters["levels_played"] = GameManager::Instance->UsingDataNum;
}
BENCHMARK(PlayFrame)->ArgsProduct({{1, 6, 12}, {15, 0}})->ArgNames({"board", "shotEvery"});

void CreateGame(benchmark::State& state) {
    Session& session = Game();
    GameManager& game = *GameManager::Instance;
    game.tmp_level = 6;
    for (int i = 0; i < 600; ++i) session.Frame(i);
    for (int i = 0; i < 50; ++i) game.CreateGame(6, false);
    std::size_t before = Bench::Allocations();
    long builds = 0;
    for (auto _ : state) {
        game.CreateGame(6, false);
        ++builds;
        // A frame between builds, as in play (uncounted), lets physics settle what moved.
        state.PauseTiming();
        const std::size_t frameStart = Bench::Allocations();
        session.engine->Frame();
        before += Bench::Allocations() - frameStart;
        state.ResumeTiming();
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(Bench::Allocations() - before) / static_cast<double>(std::max(builds, 1L));
}
BENCHMARK(CreateGame);

}  // namespace
