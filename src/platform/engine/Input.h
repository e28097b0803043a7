#pragma once
// This frame's pointer and key input as the game sees it. The UI reads it first: a press that lands
// on a button, or a key the UI acts on, is consumed and the board never sees it.
#include <algorithm>

#include "platform/engine/Backend.h"

namespace Platform {

class Input {
public:
    // Pressed this frame and not taken by the UI.
    bool PrimaryPressed() const { return frame_.primaryPressed && !consumed_; }
    bool PrimaryReleased() const { return frame_.primaryReleased; }
    bool PrimaryDown() const { return frame_.primaryDown; }
    // Touch screens: the first touch began this frame (not taken by the UI).
    bool TouchBegan() const { return frame_.touchBegan && frame_.primaryPressed && !consumed_; }
    // Pixels, origin bottom left; follows the first touch on touch screens.
    Vec2 PointerPosition() const { return frame_.pointer; }
    bool KeyPressed(int key) const {
        return std::find(frame_.keysPressed.begin(), frame_.keysPressed.end(), key) != frame_.keysPressed.end();
    }
    // The raw frame, for the UI, which sees presses before anyone else.
    const FrameInput& Raw() const { return frame_; }
    void ConsumePress() { consumed_ = true; }
    // A key the UI acted on: no one after it sees the key this frame.
    void ConsumeKey(int key) { std::erase(frame_.keysPressed, key); }
    bool PressConsumed() const { return consumed_; }

private:
    friend class Engine;
    FrameInput frame_;
    bool consumed_ = false;
};

// Something that sees input before components do (the UI).
class InputFilter {
public:
    virtual ~InputFilter() = default;
    virtual void FilterInput(Input& input) = 0;
};

}  // namespace Platform
