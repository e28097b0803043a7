#pragma once
// The keyboard's and a controller's place in the UI: one button of what is in front holds the
// focus and shows a ring around it. Tab and Shift+Tab step through the buttons in tree order,
// wrapping; the arrows go to the nearest button that way and stop at the edge. The focus belongs
// to the element that was in front when it was set: while another is in front, no button has it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Platform {

class UiButton;

class UiFocus : public ComponentOf<UiFocus>, public Drawable {
public:
    // The element whose buttons take the focus now; nullptr: none.
    std::function<Object*()> front;
    // The ring, in reference units: its width and its distance from the button's edge.
    Color color;
    float width = 8;
    float gap = 8;

    // The buttons of root that can take the focus, in tree order: those a click would act on.
    static std::vector<UiButton*> Buttons(const Object& root);
    // The button of root that Escape presses, or nullptr.
    static UiButton* CancelButton(const Object& root);

    // Tab: the next button (+1) or the one before (-1), wrapping; with none focused, the first or
    // the last.
    void Step(int direction);
    // An arrow (direction: one axis, x right, y up): the nearest button that way, those in line
    // first; a button further to the side than ahead does not count. None that way keeps the
    // focus; with none focused, the first takes it.
    void Toward(Vec2 direction);
    // Clicks the focused button and answers true; with none focused, focuses the first button
    // and answers false.
    bool Press();
    void Clear() { focused_.reset(); }
    UiButton* Focused() const;

    // Tab, Shift+Tab and the arrows of this frame move the focus and are taken from the game.
    void FollowKeys(Input& input);
    void Draw(DrawList& list) const override;

private:
    // By creation number: buttons and screens may be destroyed while the focus is kept.
    struct Held {
        std::uint64_t front, button;
    };
    Object* Front() const { return front ? front() : nullptr; }
    void Focus(const Object& root, const UiButton& button);

    std::optional<Held> focused_;
};

}  // namespace Platform
