#pragma once
// The whole game scene, headless, on a scratch data folder: what a player does, frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "core/DotManager.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/UiRect.h"
#include "support/ScratchFolder.h"

namespace TestSupport {

class GameFixture : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::unique_ptr<Platform::Preferences> prefs;
    std::unique_ptr<Trelvik::Pindrift::GameSession> session;
    Platform::Engine* engine = nullptr;
    Trelvik::Pindrift::ServiceSettings services;  // set before Launch

    // Progress stored before the launch, as a player's earlier sessions left it.
    void Launch(int levelPlayed = 0) {
        prefs = std::make_unique<Platform::Preferences>(folder.Path());
        if (levelPlayed > 0) {
            prefs->SetInt("LEVEL_PLAYED", levelPlayed);
            prefs->SetInt("LEVEL", levelPlayed);
        }
        session = std::make_unique<Trelvik::Pindrift::GameSession>(*prefs, Platform::EngineConfig{540, 960, 7},
                                                                   nullptr, nullptr, services);
        engine = &session->GetEngine();
        session->LoadGameScene(nullptr);
    }
    void TearDown() override {
        engine = nullptr;
        session.reset();
    }

    Trelvik::Pindrift::GameManager& Game() { return *Trelvik::Pindrift::GameManager::Instance; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Frame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // A tap: pressed and released within one frame, at pixels from the bottom left.
    void Tap(Platform::Vec2 at) {
        Platform::FrameInput input;
        input.pointer = at;
        input.primaryPressed = input.primaryReleased = true;
        engine->InjectInput(input);
        engine->Frame();
    }
    void Shoot() { Tap({270, 480}); }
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
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream in(folder.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find("\"name\":\"");
            names.push_back(line.substr(at + 8, line.find('"', at + 8) - at - 8));
        }
        return names;
    }
    int StoredLevelPlayed() const { return Platform::Preferences(folder.Path()).GetInt("LEVEL_PLAYED", -1); }
    int StoredLevel() const { return Platform::Preferences(folder.Path()).GetInt("LEVEL", -1); }
};

}  // namespace TestSupport
