/*
 * Walks the time-ordered commands with one cursor that only moves forward. The due commands fill
 * one input record, given to the engine at the end, while quit, screenshot and resize are asked of
 * the engine at once. The loop stops at the first command not yet due, so a list out of time order
 * would hold back the ones behind it.
 */
#include "app/ScriptRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

namespace Trelvik::Pindrift {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

void ScriptRunner::BeforeFrame(Platform::Engine& engine) {
    // The clock the commands are timed on: real time, as the coming frame will end it.
    const double now = engine.GetTime().unscaledTime + Platform::Time::kStep;
    Platform::FrameInput input;
    bool tapped = false;
    bool any = false;
    // The small allowance lets a command run in its own frame when rounding leaves the clock a
    // hair below its time.
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        const ScriptCommand& c = commands_[next_];
        const bool isTap = c.kind == ScriptCommand::Kind::Play || c.kind == ScriptCommand::Kind::Shoot ||
                           c.kind == ScriptCommand::Kind::Tap || c.kind == ScriptCommand::Kind::Button;
        // Leaves the cursor on this tap, so what follows waits too and the order holds: with two
        // taps and then a key at one time, the key comes with the second tap.
        if (isTap && tapped) break;
        Platform::Vec2 at;
        switch (c.kind) {
            case ScriptCommand::Kind::Shoot:
                at = {engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.5f};
                break;
            case ScriptCommand::Kind::Tap: at = {c.x, c.y}; break;
            case ScriptCommand::Kind::Play:
            case ScriptCommand::Kind::Button: {
                const std::string name = c.kind == ScriptCommand::Kind::Play ? "PlayButton" : c.text;
                Platform::Object* object = engine.Find(name);
                if (!object || !object->GetComponent<Platform::UiButton>() || !object->GetComponent<Platform::UiRect>()) {
                    // A button that is not found is logged and passed over, without using up the
                    // frame's one tap.
                    Platform::Log::Line("script line " + std::to_string(c.line) + ": no active button " + name);
                    ++next_;
                    continue;
                }
                at = object->GetComponent<Platform::UiRect>()->GetScreenRect().Center();
                break;
            }
            case ScriptCommand::Kind::Key: input.keysPressed.push_back(c.key); break;
            case ScriptCommand::Kind::Background: input.background = true; break;
            case ScriptCommand::Kind::Foreground: input.background = false; break;
            case ScriptCommand::Kind::Quit: engine.RequestQuit(); break;
            case ScriptCommand::Kind::Screenshot: engine.RequestScreenshot(c.text); break;
            case ScriptCommand::Kind::Resize:
                if (!engine.GetDisplay() || !engine.GetDisplay()->Resize(c.width, c.height))
                    Platform::Log::Line("script line " + std::to_string(c.line) + ": the screen cannot change size");
                break;
        }
        if (isTap) {
            input.Tap(at);
            tapped = true;
        }
        any = true;
        ++next_;
    }
    if (any) engine.InjectInput(input);
}

}  // namespace Trelvik::Pindrift
