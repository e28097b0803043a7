#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {
bool Under(const Object& object, const Object& root) {
    for (const Object* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

std::size_t Depth(const Object& object) {
    std::size_t depth = 0;
    for (const Object* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

// Whether a comes after b in tree order (each object before its children, siblings in order);
// both sit under one root.
bool LaterInTree(const Object& a, const Object& b) {
    const Object* x = &a;
    const Object* y = &b;
    std::size_t dx = Depth(a), dy = Depth(b);
    for (; dx > dy; --dx) {
        if (x->Parent() == y) return true;  // a sits under b
        x = x->Parent();
    }
    for (; dy > dx; --dy) {
        if (y->Parent() == x) return false;  // b sits under a
        y = y->Parent();
    }
    if (x == y) return false;
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    const auto& siblings = x->Parent()->Children();
    return std::find(siblings.begin(), siblings.end(), y) < std::find(siblings.begin(), siblings.end(), x);
}
}  // namespace

// Only the layout settings are copied. The copy starts unregistered and with no pressed button, so
// its destructor removes nothing until its own OnCreate has run.
Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other), InputFilter(), referenceWidth(other.referenceWidth),
      referenceHeight(other.referenceHeight), match(other.match) {}

Canvas::~Canvas() {
    if (registered_) GetEngine().RemoveInputFilter(this);
}

float Canvas::WorkOutScaleFactor(int width, int height) const {
    const float byWidth = static_cast<float>(width) / referenceWidth;
    const float byHeight = static_cast<float>(height) / referenceHeight;
    // Blend in log space, so that match 0.5 on a doubled width and halved height keeps scale 1.
    const float factor = std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match);
    scaled_ = {width, height, referenceWidth, referenceHeight, match, factor};
    return factor;
}

void Canvas::OnCreate() {
    GetEngine().AddInputFilter(this);
    registered_ = true;
}

void Canvas::OnDestroy() {
    if (registered_) GetEngine().RemoveInputFilter(this);
    // Cleared so that the destructor does not remove the filter a second time.
    registered_ = false;
}

const std::vector<UiButton*>& Canvas::ActiveButtons() {
    const unsigned at = GetEngine().IndexVersion<UiButton>();
    if (buttonsAt_ == at) return buttons_;
    buttons_.clear();
    GetEngine().FindComponents(buttons_);
    std::erase_if(buttons_, [this](const UiButton* button) { return !Under(button->GetObject(), GetObject()); });
    buttonsAt_ = at;
    return buttons_;
}

void Canvas::FilterInput(Input& input) {
    if (!IsActive()) return;
    const FrameInput& raw = input.Raw();
    if (raw.primaryPressed) {
        pressed_.reset();
        // An overlay before this canvas took the press.
        if (input.PressConsumed()) return;
        // Later elements in the tree are drawn on top: the topmost button under the pointer takes
        // the press.
        const Object* top = nullptr;
        for (UiButton* button : ActiveButtons()) {
            const Object& object = button->GetObject();
            if (top && !LaterInTree(object, *top)) continue;
            auto* rect = object.GetComponent<UiRect>();
            if (rect && rect->GetScreenRect().Contains(raw.pointer)) top = &object;
        }
        if (top) {
            pressed_ = top->CreationOrder();
            input.ConsumePress();
        }
    }
    if (raw.primaryReleased && pressed_) {
        const std::uint64_t pressed = *pressed_;
        pressed_.reset();
        for (UiButton* button : ActiveButtons()) {
            if (button->GetObject().CreationOrder() != pressed) continue;
            auto* rect = button->GetObject().GetComponent<UiRect>();
            // The click may change the scene, and so the list: it is left at once.
            if (button->IsActive() && rect && rect->GetScreenRect().Contains(raw.pointer)) button->Click();
            break;
        }
    }
}

}  // namespace Platform
