/*
 * Follows bursts of particles through their lives in a headless engine, where frames are exact
 * 1/60 s steps and ages can be counted in frames. A shared helper sets up one emitter; the tests
 * then play, stop, copy or draw it and compare its state with the engine's count of playing
 * emitters.
 */
#include "platform/engine/Particles.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/ParticleEmitter.h"

namespace {

using Platform::Engine;
using Platform::Object;
using Platform::ParticleEmitter;

// Returns the emitter without playing it and hands its object back through the second parameter.
// The engine owns both, so they are valid as long as the object lives there.
ParticleEmitter& Burst(Engine& engine, Object*& object) {
    object = &engine.CreateObject("burst");
    object->tag = "PS";
    object->GetTransform().SetPosition({2, 3, 0.5f});
    ParticleEmitter& e = object->AddComponent<ParticleEmitter>();
    e.count = 12;
    e.lifetime = 0.5f;  // 30 frames
    e.speedMin = 1;
    e.speedMax = 2;
    e.sizeStart = 0.4f;
    e.sizeEnd = 0.1f;
    e.alphaStart = 1;
    e.alphaEnd = 0;
    e.startColor = {1, 0.5f, 0, 1};
    return e;
}

TEST(Particles, ABurstIsNotStoppedWhileParticlesLiveAndIsStoppedAfter) {
    Engine engine({}, nullptr, nullptr);
    Object* object = nullptr;
    ParticleEmitter& e = Burst(engine, object);
    EXPECT_TRUE(e.IsStopped());  // never played
    e.Play();
    EXPECT_FALSE(e.IsStopped());
    EXPECT_EQ(e.LiveParticles(), 12u);
    // After 29 frames the particles are 0.483 s old and all twelve live; the next frame brings
    // them to 0.5 s and ends them together.
    for (int i = 0; i < 29; ++i) engine.Frame();
    EXPECT_FALSE(e.IsStopped());
    EXPECT_EQ(e.LiveParticles(), 12u);
    engine.Frame();
    EXPECT_TRUE(e.IsStopped());
    EXPECT_EQ(e.LiveParticles(), 0u);
    EXPECT_EQ(engine.GetParticles().Playing(), 0u);

    // Stopped time holds a burst where it is; deactivating the object ends it at once.
    e.Play();
    engine.GetTime().timeScale = 0;
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_FALSE(e.IsStopped());
    // Ends the burst without another frame, even though time is stopped.
    object->SetActive(false);
    EXPECT_TRUE(e.IsStopped());
    EXPECT_EQ(engine.GetParticles().Playing(), 0u);
}

TEST(Particles, ALoopingEmitterBurstsUntilStopped) {
    Engine engine({}, nullptr, nullptr);
    Object* object = nullptr;
    ParticleEmitter& e = Burst(engine, object);
    e.loop = true;
    e.Play();
    // 100 frames are more than three lifetimes, so live particles at this point must come from
    // later bursts.
    for (int i = 0; i < 100; ++i) engine.Frame();
    EXPECT_FALSE(e.IsStopped());
    EXPECT_GT(e.LiveParticles(), 0u);
    e.Stop();
    EXPECT_FALSE(e.IsStopped());  // the living particles run out their lives
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_TRUE(e.IsStopped());
}

TEST(Particles, ParticlesAreDrawnAsFadingShrinkingCirclesAtTheEmittersDepth) {
    Engine engine({}, nullptr, nullptr);
    Object* object = nullptr;
    ParticleEmitter& e = Burst(engine, object);
    e.Play();
    for (int i = 0; i < 15; ++i) engine.Frame();  // half their life
    const Platform::DrawList& list = engine.BuildDrawList();
    ASSERT_EQ(list.world.size(), 12u);
    for (const Platform::DrawItem& item : list.world) {
        EXPECT_EQ(item.shape, Platform::Shape::Circle);
        EXPECT_FLOAT_EQ(item.z, 0.5f);
        // At half life the values are midway: size (0.4 + 0.1) / 2 = 0.25 and alpha (1 + 0) / 2 =
        // 0.5. Green keeps its starting 0.5, so fading changes alpha alone.
        EXPECT_NEAR(item.size.x, 0.25f, 1e-4f);
        EXPECT_NEAR(item.color.a, 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(item.color.g, 0.5f);
        // Speeds 1 to 2 for a quarter second, away from where the burst began.
        const float away = (item.center - Platform::Vec2{2, 3}).Length();
        EXPECT_GE(away, 0.25f - 1e-4f);
        EXPECT_LE(away, 0.5f + 1e-4f);
    }
}

TEST(Particles, ACopyOfAPlayingBurstStartsStoppedAndPlaysOnItsOwn) {
    Engine engine({}, nullptr, nullptr);
    Object* object = nullptr;
    ParticleEmitter& e = Burst(engine, object);
    e.Play();
    Object& copy = engine.Instantiate(*object);
    ParticleEmitter& c = *copy.GetComponent<ParticleEmitter>();
    // A copy takes the settings but not the running particles.
    EXPECT_TRUE(c.IsStopped());
    EXPECT_EQ(c.count, 12);
    EXPECT_EQ(copy.tag, "PS");
    c.Play();
    engine.Destroy(*object);
    engine.Frame();
    EXPECT_FALSE(c.IsStopped());
    // The original's burst has gone with its object, so the one left playing is the copy's.
    EXPECT_EQ(engine.GetParticles().Playing(), 1u);
}

}  // namespace
