// SDL events to the engine's input: one primary pointer, touches counted once, background
// changes reported once, a few keys and a game controller's buttons.
#include "platform/sdl/InputMapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::FrameInput;
using Platform::Vec2;
using Platform::Sdl::InputMapper;

// Coordinates are window pixels with the origin at the top left, as SDL reports them. The default
// which of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID instead marks the event as
// one SDL made from a touch. Value-initialising the event leaves the fields not set here at zero.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Same window coordinates as MouseButton; it carries no button state, so a drag is only known from
// an earlier button-down handled by the same mapper.
SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, not
// pixels. The default touch id 7 is arbitrary; what matters is that it differs from
// SDL_MOUSE_TOUCHID, which marks touches SDL makes from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The window id stays 0, so these events name no particular window.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL sets repeat on the key-downs it sends while a key is held, and mod carries the modifiers,
// which is how Shift+Tab is told from Tab.
SDL_Event KeyDown(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Controller 3 is an arbitrary instance id; no controller is opened for it, so the tests check the
// mapping of buttons alone.
SDL_Event ControllerButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 3;
    e.cbutton.button = button;
    return e;
}

// Feeds one frame of events to a 540 x 960 window whose drawable is `scale` times larger.
struct Mapper {
    // Lives as long as the Mapper, so a held button, the last pointer position and the background
    // state carry over from one Frame call to the next.
    InputMapper mapper;
    // Must stay the second member: the high-DPI test sets it by position with
    // Mapper{InputMapper{}, 2}.
    int scale = 1;
    // Each call starts from a new FrameInput, so anything seen in the result was put there by this
    // frame's events or by state the mapper kept. BeginFrame and EndFrame bracket the events even
    // when the list is empty, as in a frame without input.
    FrameInput Frame(const std::vector<SDL_Event>& events) {
        FrameInput input;
        mapper.BeginFrame(input);
        for (const SDL_Event& e : events) mapper.Handle(e, input, 540, 960, 540 * scale, 960 * scale);
        mapper.EndFrame(input);
        return input;
    }
};

// One mapper runs through press, hold, idle, release and tap in turn, so each step depends on the
// state the one before left behind.
TEST(InputMapper, MouseClickAcrossFramesInDrawablePixelsFromTheBottomLeft) {
    Mapper m;
    FrameInput down = m.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)});
    EXPECT_TRUE(down.primaryPressed);
    EXPECT_TRUE(down.primaryDown);
    EXPECT_FALSE(down.primaryReleased);
    EXPECT_FALSE(down.touchBegan);
    // A mouse position means the centre of its pixel, and y is flipped to count from the bottom:
    // (0, 0) gives x = 0 + 0.5 and y = 960 - 0.5 = 959.5.
    EXPECT_EQ(down.pointer, (Vec2{0.5f, 959.5f}));

    FrameInput held = m.Frame({MouseMove(100, 900)});
    EXPECT_FALSE(held.primaryPressed);
    EXPECT_TRUE(held.primaryDown);
    // The move changes the position without a new press edge; y is 960 - 900.5 = 59.5.
    EXPECT_EQ(held.pointer, (Vec2{100.5f, 59.5f}));

    FrameInput still = m.Frame({});
    EXPECT_TRUE(still.primaryDown);
    EXPECT_EQ(still.pointer, held.pointer) << "the pointer stays where it was";

    FrameInput up = m.Frame({MouseButton(SDL_MOUSEBUTTONUP, 100, 900)});
    EXPECT_TRUE(up.primaryReleased);
    EXPECT_FALSE(up.primaryDown);

    // Press and release within one frame: both are seen.
    FrameInput tap = m.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), MouseButton(SDL_MOUSEBUTTONUP, 5, 5)});
    // Pressed and released are edges and may both be set in one frame, while primaryDown is the
    // state at its end. Code looking only at primaryDown would miss a tap this quick.
    EXPECT_TRUE(tap.primaryPressed);
    EXPECT_TRUE(tap.primaryReleased);
    EXPECT_FALSE(tap.primaryDown);

    // Other buttons are not the primary one.
    EXPECT_FALSE(m.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT)}).primaryPressed);
}

TEST(InputMapper, HighDpiScalesWindowCoordinatesToDrawablePixels) {
    Mapper m;
    m.scale = 2;
    const FrameInput input = m.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
    // The half pixel is added before scaling: (10 + 0.5) * 2 = 21 across and (20 + 0.5) * 2 = 41
    // down, taken from the drawable height of 1920.
    EXPECT_EQ(input.pointer, (Vec2{21, 1920 - 41}));
    // A new Mapper, so the mouse button still held in m cannot mix with the touch. The fractions
    // scale straight to the drawable with no half pixel: 0.25 * 1080 = 270, and 1920 - 0.75 * 1920
    // = 480.
    const FrameInput touch = Mapper{InputMapper{}, 2}.Frame({Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f)});
    EXPECT_EQ(touch.pointer, (Vec2{270, 480}));
}

TEST(InputMapper, ATouchIsOnePressEvenWithSdlsMouseEventsMadeFromIt) {
    Mapper m;
    // SDL can send a mouse press along with the touch that caused it. Both arrive in this frame
    // and must add up to one press, with touchBegan showing that it came from a finger.
    const FrameInput down = m.Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                                     MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(down.primaryPressed);
    EXPECT_TRUE(down.touchBegan);
    EXPECT_EQ(down.pointer, (Vec2{270, 480}));

    // A second finger neither presses nor releases; the synthetic mouse up does not release.
    const FrameInput second = m.Frame({Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), Finger(SDL_FINGERUP, 2, 0.1f, 0.1f),
                                       MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID),
                                       Finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f)});
    EXPECT_FALSE(second.primaryPressed);
    EXPECT_FALSE(second.primaryReleased);
    EXPECT_TRUE(second.primaryDown);
    // Only finger 1 moves the pointer: 960 - 0.25 * 960 = 720. Had finger 2 taken over, the
    // pointer would have gone to x = 54.
    EXPECT_EQ(second.pointer, (Vec2{270, 720}));

    const FrameInput up = m.Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.25f)});
    EXPECT_TRUE(up.primaryReleased);
    EXPECT_FALSE(up.primaryDown);

    // Touch events SDL makes from the mouse are ignored in favour of the mouse's own.
    const FrameInput mouse = m.Frame({Finger(SDL_FINGERDOWN, 0, 0.0f, 0.0f, SDL_MOUSE_TOUCHID),
                                      MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
    // The finger event comes first, so a mapper that accepted it would set touchBegan; the press
    // has to come from the mouse event after it.
    EXPECT_TRUE(mouse.primaryPressed);
    EXPECT_FALSE(mouse.touchBegan);
}

// background is an optional: empty means no change this frame, true means the game went away,
// false means it came back. The checks therefore assert that it holds a value before reading it.
TEST(InputMapper, BackgroundChangesAreReportedOncePerChange) {
    Mapper m;
    EXPECT_FALSE(m.Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED)}).background) << "already in front";
    // Minimising also takes the focus, so two events describe one change and must give a single
    // report.
    const FrameInput away = m.Frame({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_TRUE(away.background);
    EXPECT_TRUE(*away.background);
    // Another focus loss while already away is no change, so the optional stays empty.
    EXPECT_FALSE(m.Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)}).background);
    const FrameInput back = m.Frame({Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    ASSERT_TRUE(back.background);
    // This reads the value inside; the optional itself is set, and false is the news that the game
    // is in front again.
    EXPECT_FALSE(*back.background);
    // Away and back within one frame changes nothing the game needs to hear about.
    EXPECT_FALSE(m.Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}).background);
    // Losing focus alone is going to the background too.
    const FrameInput unfocused = m.Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    ASSERT_TRUE(unfocused.background);
    EXPECT_TRUE(*unfocused.background);
}

TEST(InputMapper, CloseQuitsAndKeysMapToEngineCodesOncePerPress) {
    Mapper m;
    EXPECT_TRUE(m.Frame({Window(SDL_WINDOWEVENT_CLOSE)}).quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(m.Frame({quit}).quit);
    // quit belongs to the frame that received the event and does not stick to later ones.
    EXPECT_FALSE(m.Frame({}).quit);

    const FrameInput keys = m.Frame({KeyDown(SDLK_ESCAPE), KeyDown(SDLK_SPACE), KeyDown(SDLK_RETURN),
                                     KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_F12), KeyDown(SDLK_a),
                                     KeyDown(SDLK_SPACE, true)});
    // The order is that of the events. The letter a has no engine code and is dropped, and the
    // repeated Space at the end adds no second entry.
    EXPECT_EQ(keys.keysPressed, (std::vector<int>{Platform::Key::Escape, Platform::Key::Space, Platform::Key::Enter,
                                                  Platform::Key::Back, Platform::Key::F12}));
    EXPECT_TRUE(m.Frame({}).keysPressed.empty());
}

TEST(InputMapper, FocusKeysRepeatWhileHeldAndShiftTabGoesBack) {
    Mapper m;
    namespace Key = Platform::Key;
    const FrameInput keys = m.Frame({KeyDown(SDLK_TAB), KeyDown(SDLK_TAB, false, KMOD_LSHIFT), KeyDown(SDLK_UP),
                                     KeyDown(SDLK_DOWN, true), KeyDown(SDLK_LEFT), KeyDown(SDLK_RIGHT),
                                     KeyDown(SDLK_TAB, true), KeyDown(SDLK_RETURN, true), KeyDown(SDLK_ESCAPE, true)});
    // Repeats of Down and Tab count, since they move the focus on, while those of Return and
    // Escape are dropped. Shift turns Tab into its own code, BackTab, rather than Tab with a
    // modifier.
    EXPECT_EQ(keys.keysPressed, (std::vector<int>{Key::Tab, Key::BackTab, Key::Up, Key::Down, Key::Left, Key::Right,
                                                  Key::Tab}))
        << "a held Enter or Escape acts once";
}

TEST(InputMapper, AControllersAAndBAreEnterAndEscapeAndItsDpadTheArrows) {
    Mapper m;
    namespace Key = Platform::Key;
    const FrameInput pressed = m.Frame({
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
        ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
        ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
    });
    // X and Start give no key, and the release of A adds nothing, so eight presses and one release
    // leave six entries in event order.
    EXPECT_EQ(pressed.keysPressed,
              (std::vector<int>{Key::Enter, Key::Escape, Key::Up, Key::Down, Key::Left, Key::Right}));
    EXPECT_FALSE(pressed.primaryPressed) << "A is a key, not a tap somewhere";
    EXPECT_TRUE(m.Frame({ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)}).keysPressed.empty());
}

}  // namespace
