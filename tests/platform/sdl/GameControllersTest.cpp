// Game controllers as they come and go, with SDL's virtual controller standing in for a real one:
// its events pass through the same SDL queue, so its A button reaches the game as Enter.
#include "platform/sdl/GameControllers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/InputMapper.h"

namespace {

using Platform::FrameInput;
using Platform::Sdl::GameControllers;
using Platform::Sdl::InputMapper;

// One frame as the window display reads it: every queued event to the controllers and the mapper.
FrameInput Poll(GameControllers& controllers, InputMapper& mapper) {
    FrameInput input;
    mapper.BeginFrame(input);
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        controllers.Handle(event);
        mapper.Handle(event, input, 540, 960, 540, 960);
    }
    mapper.EndFrame(input);
    return input;
}

TEST(GameControllers, OnePluggedInIsOpenedItsButtonsArriveAndUnpluggedItIsClosed) {
    GameControllers controllers;
    InputMapper mapper;
    Poll(controllers, mapper);
    EXPECT_EQ(controllers.Open(), 0) << "none is fine";

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Poll(controllers, mapper);
    EXPECT_EQ(controllers.Open(), 1);

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_EQ(Poll(controllers, mapper).keysPressed, std::vector<int>{Platform::Key::Enter});
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
    EXPECT_EQ(Poll(controllers, mapper).keysPressed, std::vector<int>{Platform::Key::Down});

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    Poll(controllers, mapper);
    EXPECT_EQ(controllers.Open(), 0);
}

}  // namespace
