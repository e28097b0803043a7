/*
 * Folds the SDL events of one frame into a FrameInput. BeginFrame resets it and carries over what
 * is held, Handle applies each event in order, and EndFrame settles the background state, so the
 * three must run in that order every frame. The pointer belongs to one holder at a time: holder_
 * records whether the mouse or a finger pressed, and a press from the other is ignored until that
 * holder releases. Positions leave here in drawable pixels with y growing upwards, whichever
 * device they came from.
 */
#include "platform/sdl/InputMapper.h"

namespace Platform::Sdl {
namespace {

// Pixel centres, flipped so y grows upwards.
Vec2 FromWindow(int x, int y, int windowW, int windowH, int drawableW, int drawableH) {
    // Window units to pixels: an 800x600 window with a 1600x1200 drawable gives 2, so the top left
    // position (0, 0) becomes (1, 1199). A window without size falls back to 1 instead of dividing
    // by zero.
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.0f;
    return {(x + 0.5f) * sx, drawableH - (y + 0.5f) * sy};
}

// SDL gives touches as fractions of the window from 0 to 1, so they scale by the drawable alone,
// without the window size or the half pixel.
Vec2 FromTouch(float x, float y, int drawableW, int drawableH) {
    return {x * drawableW, (1.0f - y) * drawableH};
}

// Held keys that move the focus go on moving it; a held shot or press acts once.
bool Repeats(int code) {
    return code == Key::Tab || code == Key::BackTab || code == Key::Left || code == Key::Right || code == Key::Up ||
           code == Key::Down;
}

}  // namespace

int InputMapper::KeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return 0;
    }
}

int InputMapper::ControllerCode(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        default: return 0;
    }
}

// The reset also drops primaryDown and the pointer, so both are restored from members; otherwise a
// button held across frames would look released. wantBackground_ restarts from the last reported
// state, so a frame without window events reports no change.
void InputMapper::BeginFrame(FrameInput& input) {
    input = FrameInput{};
    input.primaryDown = holder_ != Source::None;
    input.pointer = pointer_;
    wantBackground_ = background_;
}

void InputMapper::Press(FrameInput& input, Vec2 at, Source source) {
    holder_ = source;
    pointer_ = input.pointer = at;
    input.primaryPressed = input.primaryDown = true;
    input.touchBegan = source == Source::Touch;
}

// A press and release within one frame leave primaryPressed and primaryReleased both set and
// primaryDown false, so a quick tap is still seen.
void InputMapper::Release(FrameInput& input, Vec2 at) {
    holder_ = Source::None;
    pointer_ = input.pointer = at;
    input.primaryReleased = true;
    input.primaryDown = false;
}

void InputMapper::Handle(const SDL_Event& e, FrameInput& input, int windowW, int windowH, int drawableW, int drawableH) {
    switch (e.type) {
        case SDL_QUIT: input.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: input.quit = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: wantBackground_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: wantBackground_ = false; break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            // While a finger holds the pointer, the mouse must not drag it away.
            if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Source::Touch) break;
            pointer_ = input.pointer = FromWindow(e.motion.x, e.motion.y, windowW, windowH, drawableW, drawableH);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ != Source::None) break;
            Press(input, FromWindow(e.button.x, e.button.y, windowW, windowH, drawableW, drawableH), Source::Mouse);
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a press that the mouse itself made can be ended here; a button whose press was
            // ignored during a touch is ignored on release too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ != Source::Mouse) break;
            Release(input, FromWindow(e.button.x, e.button.y, windowW, windowH, drawableW, drawableH));
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || holder_ != Source::None) break;
            finger_ = e.tfinger.fingerId;
            touch_ = e.tfinger.touchId;
            Press(input, FromTouch(e.tfinger.x, e.tfinger.y, drawableW, drawableH), Source::Touch);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Both ids are compared, since a finger id is tied to its touch device. Further
            // fingers neither move nor release the pointer.
            const bool ours = holder_ == Source::Touch && e.tfinger.fingerId == finger_ && e.tfinger.touchId == touch_;
            if (!ours) break;
            const Vec2 at = FromTouch(e.tfinger.x, e.tfinger.y, drawableW, drawableH);
            if (e.type == SDL_FINGERUP) {
                Release(input, at);
            } else {
                pointer_ = input.pointer = at;
            }
            break;
        }
        case SDL_KEYDOWN: {
            int code = KeyCode(e.key.keysym.sym);
            // SDL reports Shift+Tab as Tab with a modifier, so the split is made here, before
            // Repeats is asked about the final code.
            if (code == Key::Tab && (e.key.keysym.mod & KMOD_SHIFT)) code = Key::BackTab;
            if (code && (!e.key.repeat || Repeats(code))) input.keysPressed.push_back(code);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (const int code = ControllerCode(e.cbutton.button)) input.keysPressed.push_back(code);
            break;
        default: break;
    }
}

void InputMapper::EndFrame(FrameInput& input) {
    // Compares the final wish with the last report: focus lost and regained within one frame ends
    // where it began and reports nothing.
    if (wantBackground_ != background_) {
        background_ = wantBackground_;
        input.background = background_;
    }
}

}  // namespace Platform::Sdl
