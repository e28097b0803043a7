#pragma once
// Turns SDL events into the engine's FrameInput: one primary pointer fed by the mouse's left
// button or the first finger, window events as quit and background changes, a few keys, and a
// game controller's A, B and d-pad as the keys they stand for (Enter, Escape, the arrows).
// Touches are counted once: SDL's mouse events made from touches (and touches made from the
// mouse) are ignored.
#include <SDL.h>

#include <optional>

#include "platform/engine/Backend.h"

namespace Platform::Sdl {

class InputMapper {
public:
    // Starts a frame: clears the per-frame fields of input, keeps what is held.
    void BeginFrame(FrameInput& input);
    // windowW/H in window coordinates, drawableW/H in pixels (they differ on high-DPI screens).
    void Handle(const SDL_Event& event, FrameInput& input, int windowW, int windowH, int drawableW, int drawableH);
    // Ends a frame: a background change is reported once, and only if it outlasted the frame.
    void EndFrame(FrameInput& input);

    static int KeyCode(SDL_Keycode key);      // 0 for keys the engine does not use
    static int ControllerCode(Uint8 button);  // an SDL_GameControllerButton; 0 for those the engine does not use

private:
    enum class Source { None, Mouse, Touch };
    void Press(FrameInput& input, Vec2 at, Source source);
    void Release(FrameInput& input, Vec2 at);

    Source holder_ = Source::None;
    SDL_FingerID finger_ = 0;
    SDL_TouchID touch_ = 0;
    bool background_ = false;   // as last reported
    bool wantBackground_ = false;
    Vec2 pointer_;
};

}  // namespace Platform::Sdl
