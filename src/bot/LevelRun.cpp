/*
 * Sets up a whole game on an emptied data folder and watches how one level goes. The constructor
 * stores the level as the player's progress before it loads the scene, so that the game finds it
 * there. The caller then hands in a tap, if wanted, and calls Frame, which steps the engine and
 * notes the opening, a win or a loss from the GameManager's state.
 */
#include "bot/LevelRun.h"

#include <system_error>

#include "app/GameSession.h"
#include "core/GameManager.h"
#include "flow/Constant.h"
#include "flow/LevelEdit.h"
#include "flow/StoredKeys.h"
#include "platform/desktop/FileStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameWriter.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/UiRect.h"

namespace Trelvik::Pindrift {

LevelRun::LevelRun(const LevelRunSetup& setup) : level_(setup.level) {
    std::error_code ec;
    // Everything in the folder is deleted, so it must be one that belongs to this run alone.
    std::filesystem::remove_all(setup.folder, ec);
    std::filesystem::create_directories(setup.folder, ec);
    files_ = std::make_unique<Platform::Desktop::FileStorage>(setup.folder);
    writer_ = std::make_unique<Platform::FrameWriter>();
    store_ = std::make_unique<Platform::Preferences>(*files_, *writer_, StoredKeys());
    store_->SetInt(Constant::LAST_LEVEL_PLAYED, setup.level);
    store_->SetInt(Constant::LEVEL_UNLOCKED, setup.level);
    session_ = std::make_unique<GameSession>(*store_, Platform::EngineConfig{540, 960, setup.seed}, setup.assets);
    // The callback holds setup by reference, so it must run before the constructor returns.
    session_->LoadGameScene(nullptr, [&](Platform::Engine& e) {
        if (!setup.levelData) return;
        if (LevelEdit* tool = e.FindComponent<LevelEdit>()) {
            tool->DataText = setup.levelData;
            tool->DoReset = true;
        }
    });
}

// Users go before what they use: the session refers to the store, and the store to the writer and
// the files.
LevelRun::~LevelRun() {
    session_.reset();
    store_.reset();
    writer_.reset();
    files_.reset();
}

Platform::Engine& LevelRun::GetEngine() { return session_->GetEngine(); }

const GameManager* LevelRun::Game() const { return GameManager::Instance; }

void LevelRun::TapMiddle() {
    Platform::Engine& engine = GetEngine();
    Platform::FrameInput input;
    input.Tap({static_cast<float>(engine.ScreenWidth()) * 0.5f, static_cast<float>(engine.ScreenHeight()) * 0.5f});
    engine.InjectInput(input);
}

// True says only that the tap was handed over, not that anything answered it.
bool LevelRun::PressButton(const std::string& name) {
    const Platform::Object* object = GetEngine().Find(name);
    const auto* rect = object ? object->GetComponent<Platform::UiRect>() : nullptr;
    if (!rect) return false;
    Platform::FrameInput input;
    input.Tap(rect->GetScreenRect().Center());
    GetEngine().InjectInput(input);
    return true;
}

int LevelRun::DotsHome() const {
    const GameManager* game = Game();
    // Another level's count is not taken for this one's.
    return game && game->UsingDataNum == level_ ? game->countDespawner : 0;
}

void LevelRun::Frame() {
    GetEngine().Frame();
    ++frames_;
    const GameManager* game = Game();
    // The first result stands: a later retry or another level cannot change it, though frames_
    // goes on counting.
    if (!game || game->UsingDataNum != level_ || Over()) return;
    if (!opened_ && game->canShoot && !game->isGameOver) {
        opened_ = true;
        // Opened in frame 90, the run gives 60 for FramesSinceOpen in frame 150.
        openedAt_ = frames_;
    }
    if (game->success) won_ = true;
    if (game->failCount > 0) lost_ = true;
}

}  // namespace Trelvik::Pindrift
