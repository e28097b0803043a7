#pragma once
// One level played headless from the main screen in a session of its own, on a data folder of
// its own whose stored progress points at that level: what the difficulty report, the search and
// the tests run. The caller gives the taps; the run tells how the level went.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace Platform {
class Engine;
class Preferences;
class FrameWriter;
namespace Desktop {
class FileStorage;
}
}  // namespace Platform

namespace Trelvik::Pindrift {

class GameManager;
class GameSession;

struct LevelRunSetup {
    int level = 1;
    std::uint64_t seed = 1;
    std::filesystem::path folder;             // made empty first
    std::filesystem::path assets;
    std::optional<std::string> levelData;     // rows for the level tool, as --level-data gives them
};

class LevelRun {
public:
    explicit LevelRun(const LevelRunSetup& setup);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    Platform::Engine& GetEngine();
    const GameManager* Game() const;

    // A tap in the middle of the screen in the coming frame.
    void TapMiddle();
    // A tap on the active button named `name` in the coming frame; false when there is none.
    bool PressButton(const std::string& name);
    // One frame; then notes a win or a loss of the level.
    void Frame();

    bool Won() const { return won_; }
    bool Lost() const { return lost_; }
    bool Over() const { return won_ || lost_; }
    long Frames() const { return frames_; }
    // Frames since the level's board first opened to shots (0 before).
    long FramesSinceOpen() const { return opened_ ? frames_ - openedAt_ : 0; }
    int DotsHome() const;

private:
    int level_;
    std::unique_ptr<Platform::Desktop::FileStorage> files_;
    std::unique_ptr<Platform::FrameWriter> writer_;
    std::unique_ptr<Platform::Preferences> store_;
    std::unique_ptr<GameSession> session_;
    long frames_ = 0;
    long openedAt_ = 0;
    bool opened_ = false;
    bool won_ = false;
    bool lost_ = false;
};

}  // namespace Trelvik::Pindrift
