// One headless frame of a board in play: a ring of kinematic dots turning in eased steps, dynamic
// dots shot through it (and put back when they hit or fly off), a few routines and particle
// bursts. Reports heap allocations per frame after warm-up, which should be zero. The argument
// turns the frame profile on (1) or off (0), to show what timing the phases costs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocCounter.h"
#include "platform/engine/Body.h"
#include "platform/engine/CircleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Physics.h"

namespace {

using namespace Platform;

constexpr int kRimDots = 8;
constexpr int kShots = 4;
constexpr float kRing = 6.75f;

// Turns its object by 30 degrees in eased 12-frame steps (the fast end of a step is ~30°/frame).
struct Turner : ComponentOf<Turner> {
    int frame = 0;
    float base = 0;
    void OnFrame() override {
        const float t = static_cast<float>(frame % 12 + 1) / 12.0f;
        const float eased = 1 - std::sqrt(1 - t * t);  // in-circ: slow start, fast end
        GetTransform().SetLocalRotationZ(base + 30 * eased);
        if (frame % 12 == 11) base += 30;
        ++frame;
    }
};

// A shot dot: starts again from below after a hit or when it leaves the board.
struct Shot : ComponentOf<Shot> {
    float x = 0;
    bool hit = false;
    int contacts = 0;
    void OnContact(Object&) override {
        hit = true;
        ++contacts;
    }
    void OnFrame() override {
        if (!hit && GetTransform().Position().y < 10) return;
        hit = false;
        GetTransform().SetPosition({x, -9, 0});
        GetObject().GetComponent<Body>()->SetVelocity({0, 50});
    }
};

// A burst that plays again whenever it has stopped; and routines that wait frames and seconds.
struct Bursts : ComponentOf<Bursts> {
    int ticks = 0;
    void OnFrame() override {
        auto* e = GetObject().GetComponent<ParticleEmitter>();
        if (e->IsStopped()) e->Play();
    }
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await WaitNextFrame{};
        }
    }
    Routine EverySecond() {
        for (;;) {
            ++ticks;
            co_await WaitSeconds{0.25f};
        }
    }
    Routine AtFrameEnd() {
        for (;;) {
            ++ticks;
            co_await WaitEndOfFrame{};
        }
    }
};

void BM_HeadlessFrameInPlay(benchmark::State& state) {
    Engine engine({}, nullptr, nullptr);
    engine.GetPhysics().SetGravity({0, 0});
    engine.Profile().SetEnabled(state.range(0) != 0);
    std::vector<Shot*> shots;
    std::vector<Bursts*> bursts;
    engine.LoadScene([&](Engine& e) {
        Object& ring = e.CreateObject("ring");
        ring.AddComponent<Turner>();
        for (int i = 0; i < kRimDots; ++i) {
            Object& dot = e.CreateObject("rim", &ring);
            dot.GetTransform().SetLocalPosition(
                {kRing * std::cos(static_cast<float>(i) * 0.785f), kRing * std::sin(static_cast<float>(i) * 0.785f), 0});
            dot.AddComponent<Body>(BodyType::Kinematic);
            dot.AddComponent<CircleCollider>(0.2f);
        }
        for (int i = 0; i < kShots; ++i) {
            Object& dot = e.CreateObject("shot");
            Shot& shot = dot.AddComponent<Shot>();
            shot.x = -1.5f + static_cast<float>(i);
            shot.hit = true;  // starts at once
            dot.AddComponent<Body>(BodyType::Dynamic);
            dot.AddComponent<CircleCollider>(0.2f);
            shots.push_back(&shot);
        }
        for (int i = 0; i < 3; ++i) {
            Object& burst = e.CreateObject("burst");
            burst.tag = "PS";
            ParticleEmitter& emitter = burst.AddComponent<ParticleEmitter>();
            emitter.count = 30;
            emitter.lifetime = 0.4f + 0.1f * static_cast<float>(i);
            bursts.push_back(&burst.AddComponent<Bursts>());
        }
    });
    bursts[0]->StartRoutine(bursts[0]->EveryFrame());
    bursts[1]->StartRoutine(bursts[1]->EverySecond());
    bursts[2]->StartRoutine(bursts[2]->AtFrameEnd());

    for (int i = 0; i < 600; ++i) engine.Frame();  // warm-up: every buffer at its working size
    const std::size_t before = Bench::Allocations();
   
    std::int64_t frames = 0;
    int substeps = 0;
    for (auto _ : state) {
        engine.Frame();
        substeps += engine.GetPhysics().LastSubsteps();
        ++frames;
    }
    int contacts = 0;
    for (const Shot* s : shots) contacts += s->contacts;
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::Allocations() - before) / n;
    state.counters["substeps_per_frame"] = substeps / n;
    state.counters["contacts"] = contacts;
}
BENCHMARK(BM_HeadlessFrameInPlay)->Arg(0)->Arg(1);

}  // namespace
