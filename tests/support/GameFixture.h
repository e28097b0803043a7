#pragma once
// The whole game scene, headless, on a scratch data folder: what a player does, frame by frame.
// Storage and its writer are the desktop's, as in the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "core/DotManager.h"
#include "core/GameManager.h"
#include "core/InputTouch.h"
#include "flow/StoredKeys.h"
#include "platform/desktop/FileStorage.h"
#include "platform/desktop/ThreadWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/UiRect.h"
#include "support/AnalyticsLog.h"
#include "support/DiskPreferences.h"
#include "support/ScratchFolder.h"

namespace TestSupport {

class GameFixture : public ::testing::Test {
protected:
    ScratchFolder folder;
    Platform::Desktop::FileStorage files{folder.Path()};
    Platform::Desktop::ThreadWriter writer;
    std::unique_ptr<Platform::Preferences> prefs;
    std::unique_ptr<Trelvik::Pindrift::GameSession> session;
    Platform::Engine* engine = nullptr;
    Platform::Display* display = nullptr;  // set before Launch to draw the frames; none: headless
    Trelvik::Pindrift::ServiceSettings services;  // set before Launch
    Platform::SoundDevice* sound = nullptr;  // set before Launch to hear the game (its clips load)

    // Progress stored before the launch, as a player's earlier sessions left it.
    void Launch(int levelPlayed = 0) {
        prefs = std::make_unique<Platform::Preferences>(files, writer, Trelvik::Pindrift::StoredKeys());
        if (levelPlayed > 0) {
            prefs->SetInt("LEVEL_PLAYED", levelPlayed);
            prefs->SetInt("LEVEL", levelPlayed);
        }
        session = std::make_unique<Trelvik::Pindrift::GameSession>(*prefs, Platform::EngineConfig{540, 960, 7},
                                                                   PINDRIFT_ASSETS_DIR, display, sound, services);
        engine = &session->GetEngine();
        session->LoadGameScene(sound ? &engine->GetResources() : nullptr);
    }
    // The end of a run, as the app ends it: the session quits, then the last save is waited for.
    void TearDown() override {
        engine = nullptr;
        session.reset();
        if (prefs) prefs->Flush();
    }

    Trelvik::Pindrift::GameManager& Game() { return *Trelvik::Pindrift::GameManager::Instance; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // A tap: pressed and released within one frame, at pixels from the bottom left.
    void Tap(Platform::Vec2 at) {
        Platform::FrameInput input;
        input.Tap(at);
        engine->InjectInput(input);
        engine->Frame();
    }
    void Shoot() { Tap({270, 480}); }
    // Whether the object is there and active (look-ups see active objects only).
    bool Shows(const std::string& name) const { return engine->Find(name) != nullptr; }
    bool Blocked() const { return Trelvik::Pindrift::InputTouch::BLOCK_INPUT->Blocked(); }
    // Waits until a rim dot is about to cross the column's line below the ring: a shot now meets
    // it. Even levels turn clockwise, so the dot comes from the right.
    void WaitForARimDotAhead() {
        const float ahead = Game().LEVEL.levelNumber % 2 == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < 900; ++i) {
            if (Game().canShoot) {
                std::vector<Trelvik::Pindrift::DotManager*> ring;
                Game().container->GetComponentsInChildren(ring, false);
                const bool coming = std::any_of(ring.begin(), ring.end(), [&](Trelvik::Pindrift::DotManager* d) {
                    const Platform::Vec3 p = d->GetTransform().Position();
                    return p.y < 0 && p.x * ahead > 0.2f && p.x * ahead < 0.8f;
                });
                if (coming) return;
            }
            Frames(1);
        }
    }
    // A shot that loses the level; the frame of the loss is the last one run.
    void ShootIntoTheRing() {
        WaitForARimDotAhead();
        Shoot();
        for (int i = 0; i < 30 && !Game().isGameOver; ++i) Frames(1);
        ASSERT_TRUE(Game().isGameOver) << "the shot missed the ring";
    }
    void PressButton(const std::string& name) {
        Platform::Object* button = engine->Find(name);
        ASSERT_NE(button, nullptr) << name;
        Tap(button->GetComponent<Platform::UiRect>()->GetScreenRect().Center());
    }
    // From the main screen into the level, with the opening delay over.
    void PlayFromMainScreen() {
        PressButton("PlayButton");
        Seconds(0.2);
    }
    // The events the log holds once those the service still held are written.
    std::vector<std::string> Events() {
        if (session) session->GetAnalytics().Flush();
        return EventNames(folder.Path());
    }
    // What the files hold once the writer has written what the game handed it.
    int StoredLevelPlayed() { return Stored("LEVEL_PLAYED"); }
    int StoredLevel() { return Stored("LEVEL"); }
    int Stored(const std::string& key) {
        writer.Wait();
        return DiskPreferences(folder.Path()).GetInt(key, -1);
    }
};

}  // namespace TestSupport
