/*
 * Moves a keyboard focus among the buttons of the front element, clicks the focused one and draws
 * a ring around it. Only two creation numbers are stored, and Focused looks the button up again on
 * each call, so one that is gone or can no longer be pressed simply stops having the focus. Step
 * and Toward choose a button from the list that Buttons builds and store it through Focus.
 * FollowKeys maps this frame's keys to those two, while Press and Draw act on what Focused
 * returns.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Object.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {
// The button must have a UiRect, since the pointer is not checked; those that come from Buttons
// do.
ScreenRect RectOf(const UiButton& button) { return button.GetObject().GetComponent<UiRect>()->GetScreenRect(); }
}  // namespace

std::vector<UiButton*> UiFocus::Buttons(const Object& root) {
    std::vector<UiButton*> all, pressable;
    root.GetComponentsInChildren(all, false);
    for (UiButton* button : all)
        if (button->Pressable() && button->GetObject().GetComponent<UiRect>()) pressable.push_back(button);
    return pressable;
}

UiButton* UiFocus::CancelButton(const Object& root) {
    for (UiButton* button : Buttons(root))
        if (button->cancel) return button;
    return nullptr;
}

UiButton* UiFocus::Focused() const {
    const Object* root = Front();
    // A focus set under another front element is hidden rather than cleared, so it shows again
    // when that element returns to the front.
    if (!root || !focused_ || focused_->front != root->CreationOrder()) return nullptr;
    for (UiButton* button : Buttons(*root))
        if (button->GetObject().CreationOrder() == focused_->button) return button;
    return nullptr;
}

void UiFocus::Focus(const Object& root, const UiButton& button) {
    focused_ = Held{root.CreationOrder(), button.GetObject().CreationOrder()};
}

void UiFocus::Step(int direction) {
    const Object* root = Front();
    if (!root) return;
    const std::vector<UiButton*> buttons = Buttons(*root);
    if (buttons.empty()) return;
    // Focused may be nullptr; the list holds no null entries, so the search then ends at end() and
    // the starting value of next is used.
    const auto at = std::find(buttons.begin(), buttons.end(), Focused());
    const std::size_t n = buttons.size();
    std::size_t next = direction > 0 ? 0 : n - 1;
    if (at != buttons.end()) {
        const auto index = static_cast<std::size_t>(at - buttons.begin());
        // Adding n before taking 1 keeps the unsigned index from going below zero: with 3 buttons,
        // back from index 0 is (0 + 3 - 1) % 3 = 2.
        next = direction > 0 ? (index + 1) % n : (index + n - 1) % n;
    }
    Focus(*root, *buttons[next]);
}

void UiFocus::Toward(Vec2 direction) {
    const Object* root = Front();
    if (!root) return;
    const std::vector<UiButton*> buttons = Buttons(*root);
    if (buttons.empty()) return;
    const UiButton* current = Focused();
    if (!current) {
        Focus(*root, *buttons.front());
        return;
    }
    const ScreenRect from = RectOf(*current);
    const UiButton* best = nullptr;
    float bestScore = 0, bestOffset = 0;
    for (const UiButton* button : buttons) {
        if (button == current) continue;
        const ScreenRect to = RectOf(*button);
        const Vec2 d = to.Center() - from.Center();
        // With a direction of length 1 along one axis, this is how many pixels ahead the other
        // centre lies; it is negative for a button behind.
        const float along = d.x * direction.x + d.y * direction.y;
        // Across the way: the gap between the two rectangles' spans (0 where they overlap), and
        // how far apart their centres are.
        const bool horizontal = direction.x != 0;
        // For a horizontal arrow, a button at y 100 with height 50 and another at y 180 are 180 -
        // 150 = 30 apart. At most one of the two differences is positive.
        const float apart = horizontal ? std::max({0.0f, to.y - (from.y + from.h), from.y - (to.y + to.h)})
                                     : std::max({0.0f, to.x - (from.x + from.w), from.x - (to.x + to.w)});
        const float offset = std::fabs(horizontal ? d.y : d.x);
        // Leaves out buttons behind or level with this one, and those more to the side than ahead.
        if (along <= 0 || apart > along) continue;
        // A button in line beats a nearer one off to the side; of equals, the better centred.
        const float score = along + 2 * apart;
        // A button 200 ahead and in line scores 200 and beats one 120 ahead but 50 aside, which
        // scores 120 + 2 * 50 = 220. On a full tie the earlier in tree order stays.
        if (!best || score < bestScore || (score == bestScore && offset < bestOffset)) {
            best = button;
            bestScore = score;
            bestOffset = offset;
        }
    }
    if (best) Focus(*root, *best);
}

bool UiFocus::Press() {
    if (UiButton* button = Focused()) {
        button->Click();
        return true;
    }
    // The first press only places the ring; it takes a second one to click.
    Step(+1);
    return false;
}

void UiFocus::FollowKeys(Input& input) {
    // With nothing in front the keys are left for the game.
    if (!Front()) return;
    // A copy: the keys are taken as they are read.
    const std::vector<int> keys = input.Raw().keysPressed;
    for (const int key : keys) {
        if (key == Key::Tab) {
            Step(+1);
        } else if (key == Key::BackTab) {
            Step(-1);
        } else if (key == Key::Left) {
            Toward({-1, 0});
        } else if (key == Key::Right) {
            Toward({1, 0});
        } else if (key == Key::Up) {
            Toward({0, 1});
        } else if (key == Key::Down) {
            Toward({0, -1});
        } else {
            // Other keys skip the ConsumeKey call below and stay in the input.
            continue;
        }
        // Taken even when the focus had nowhere to go, so an arrow at the edge does not reach the
        // game.
        input.ConsumeKey(key);
    }
}

void UiFocus::Draw(DrawList& list) const {
    const UiButton* button = Focused();
    if (!button) return;
    // Not null here: Focused picks from Buttons, which requires a UiRect. The image, however, may
    // be missing.
    const auto* rect = button->GetObject().GetComponent<UiRect>();
    const auto* face = button->GetObject().GetComponent<UiImage>();
    const ScreenRect r = rect->GetScreenRect();
    const float scale = rect->Scale();
    // Reference units become pixels: gap 8 and width 8 at scale 0.5 reach 8 pixels beyond the
    // button on each side, hence twice the reach in the sizes below.
    const float reach = (gap + width) * scale;
    DrawItem item;
    item.screenSpace = true;
    item.center = r.Center();
    item.color = color;
    item.thickness = width * scale;
    if (face && face->shape == Shape::Circle) {
        item.shape = Shape::Ring;
        const float across = std::max(r.w, r.h) + 2 * reach;
        item.size = {across, across};
    } else {
        item.shape = Shape::RoundedRect;
        item.size = {r.w + 2 * reach, r.h + 2 * reach};
        // The radius grows by the same reach, which keeps the ring's corners parallel to the
        // face's; a face of another shape, or none, counts as square.
        item.cornerRadius = (face && face->shape == Shape::RoundedRect ? face->cornerRadius * scale : 0) + reach;
    }
    // Over everything the screens draw.
    item.order = std::numeric_limits<std::uint64_t>::max();
    list.screen.push_back(std::move(item));
}

}  // namespace Platform
