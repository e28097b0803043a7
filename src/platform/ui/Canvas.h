#pragma once
// The root of a UI: lays its children out for a reference resolution and scales them to the
// screen, blending between following the screen's width (match 0) and its height (match 1).
// It also sees presses before the game: a press on a button is the UI's.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace Platform {

class UiButton;

class Canvas : public ComponentOf<Canvas>, public InputFilter {
public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float match = 0;

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    // Pixels per reference unit on the current screen; read inline while the screen and the
    // reference stay as they were (layout asks for it many times a frame).
    float ScaleFactor() const {
        const Engine& e = GetEngine();
        return ScaleFactor(e.ScreenWidth(), e.ScreenHeight());
    }
    // The same, for a screen of this size (a caller that has the screen's size at hand).
    float ScaleFactor(int width, int height) const {
        const Scaled& k = scaled_;
        if (k.width == width && k.height == height && k.referenceWidth == referenceWidth &&
            k.referenceHeight == referenceHeight && k.match == match)
            return k.factor;
        return WorkOutScaleFactor(width, height);
    }

    void OnCreate() override;
    void OnDestroy() override;
    void FilterInput(Input& input) override;

private:
    // The pressed button's object, by creation number: the button may be destroyed (and freed)
    // before the release, so it is looked up again rather than kept as a pointer.
    std::optional<std::uint64_t> pressed_;
    bool registered_ = false;
    float WorkOutScaleFactor(int width, int height) const;
    // The active buttons under this canvas, in creation order, as of the engine's button index
    // version they were found at (0: never). A rebuilt board changes the scene but not these, so
    // a tap reads them as they were instead of visiting every button of every hidden screen.
    const std::vector<UiButton*>& ActiveButtons();
    std::vector<UiButton*> buttons_;
    unsigned buttonsAt_ = 0;
    // The last factor and what it was worked out from.
    struct Scaled {
        int width = -1, height = -1;
        float referenceWidth = 0, referenceHeight = 0, match = 0, factor = 1;
    };
    mutable Scaled scaled_;
};

}  // namespace Platform
