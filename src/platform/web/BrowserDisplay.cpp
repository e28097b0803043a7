/*
 * Turns browser events into queued input and draw lists into canvas calls. The static handlers get
 * their object back through the user-data pointer and add events to input_, which Poll later moves
 * into a FrameInput; a page being hidden also runs the onHidden_ callback straight away. Poll
 * refits the canvas and refreshes width_ and height_, on which both pointer conversion and drawing
 * rely. Present and CaptureScreenshot share Draw, which encodes the list and hands it to the page
 * in the same call.
 */
#include "platform/web/BrowserDisplay.h"

#include <cstdlib>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/web/BrowserGlue.h"

namespace Platform::Web {

namespace {

constexpr const char* kCanvas = "#game";
constexpr std::size_t kMaxMeasured = 2048;

// Zero means the game has no use for the key; Keys then leaves it to the browser.
int KeyCode(const char* key) {
    if (std::strcmp(key, "Escape") == 0) return Key::Escape;
    if (std::strcmp(key, " ") == 0) return Key::Space;
    if (std::strcmp(key, "Enter") == 0) return Key::Enter;
    if (std::strcmp(key, "Backspace") == 0 || std::strcmp(key, "GoBack") == 0) return Key::Back;
    return 0;
}

}  // namespace

BrowserDisplay::BrowserDisplay() {
    pd_canvas_open();
    pd_canvas_fit();
    // Read after the fit, so that events arriving before the first Poll are already scaled by the
    // real size.
    width_ = pd_canvas_width();
    height_ = pd_canvas_height();
    emscripten_set_touchstart_callback(kCanvas, this, true, Touch);
    emscripten_set_touchmove_callback(kCanvas, this, true, Touch);
    emscripten_set_touchend_callback(kCanvas, this, true, Touch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, Touch);
    emscripten_set_mousedown_callback(kCanvas, this, true, Mouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, Mouse);
    emscripten_set_mouseup_callback(kCanvas, this, true, Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, Keys);
    emscripten_set_visibilitychange_callback(this, true, Visibility);
}

BrowserDisplay::~BrowserDisplay() {
    // A null callback unregisters the handler. Each one holds a raw pointer to this object, so
    // none may stay behind after it is gone.
    emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

Vec2 BrowserDisplay::ToPixels(double cssX, double cssY) const {
    const double cssW = pd_canvas_css_width(), cssH = pd_canvas_css_height();
    // Canvas pixels per CSS pixel; 1 while the page reports no size, which avoids a division by
    // zero. On a canvas 800 pixels high shown 400 CSS pixels high, sy is 2, and cssY 100 becomes
    // 800 - 200 = 600, counted from the bottom edge up.
    const double sx = cssW > 0 ? width_ / cssW : 1.0, sy = cssH > 0 ? height_ / cssH : 1.0;
    return {static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy)};
}

EM_BOOL BrowserDisplay::Touch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& display = *static_cast<BrowserDisplay*>(self);
    using Type = PointerInput::Event::Type;
    const Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Type::Down
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Type::Move
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Type::Up
                                                           : Type::Cancel;
    const double now = pd_now();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that took no part in this event. When a second finger lands,
        // the resting first one must not be queued as another press.
        if (!t.isChanged) continue;
        display.input_.Add({kind, PointerInput::Source::Touch, t.identifier, display.ToPixels(t.targetX, t.targetY), now, 0});
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made of the touch
}

EM_BOOL BrowserDisplay::Mouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& display = *static_cast<BrowserDisplay*>(self);
    using Type = PointerInput::Event::Type;
    // Only the main button plays. A move is let through before the button test, as its button
    // field tells nothing about a press.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    const Type kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Type::Down
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? Type::Up
                                                         : Type::Move;
    display.input_.Add({kind, PointerInput::Source::Mouse, 0, display.ToPixels(e->targetX, e->targetY), pd_now(), 0});
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL BrowserDisplay::Keys(int, const EmscriptenKeyboardEvent* e, void* self) {
    const int code = KeyCode(e->key);
    // Auto-repeat is dropped, so a key held down counts as one press.
    if (code == 0 || e->repeat) return EM_FALSE;
    PointerInput::Event event{};
    event.type = PointerInput::Event::Type::Key;
    event.key = code;
    static_cast<BrowserDisplay*>(self)->input_.Add(event);
    return EM_TRUE;
}

EM_BOOL BrowserDisplay::Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& display = *static_cast<BrowserDisplay*>(self);
    using Type = PointerInput::Event::Type;
    PointerInput::Event event{};
    event.type = e->hidden ? Type::Hidden : Type::Shown;
    event.time = pd_now();
    display.input_.Add(event);
    Log::Line(e->hidden ? "page hidden: the game goes to the background" : "page shown: the game comes back");
    // Runs after Add, so a Poll made inside the callback already finds the Hidden event.
    if (e->hidden && display.onHidden_) display.onHidden_();
    return EM_FALSE;
}

void BrowserDisplay::Poll(FrameInput& input) {
    const bool resized = pd_canvas_fit() != 0;
    width_ = pd_canvas_width();
    height_ = pd_canvas_height();
    // This resets input as a whole, so the resize can only be noted after it.
    input_.Poll(input);
    // A resized canvas is blank until drawn again.
    if (resized) input.anyEvent = true;
}

void BrowserDisplay::Draw(const DrawList& list) {
    // The encoded texts point into list, which therefore has to stay alive until pd_draw returns.
    commands_.Encode(list, width_, height_);
    if (commands_.skippedImage && !warnedImage_) {
        warnedImage_ = true;
        Log::Line("Display: the browser build draws no images; they are left out");
    }
    // The count is in commands, not floats: 30 numbers are 2 commands.
    pd_draw(commands_.numbers.data(), commands_.Count(), commands_.texts.data(), commands_.background);
}

void BrowserDisplay::Present(const DrawList& list) {
    Draw(list);
    if (!drawn_) {
        drawn_ = true;
        Log::Line("Display: first frame drawn " + std::to_string(static_cast<long>(pd_now())) +
                  " ms after the page started loading, " + std::to_string(width_) + "x" + std::to_string(height_) +
                  " pixels");
    }
}

bool BrowserDisplay::CaptureScreenshot(const DrawList& list, std::string* png) {
    // Drawn afresh, so the picture shows this list and not whatever the canvas held last. On
    // failure png is left untouched.
    Draw(list);
    int length = 0;
    char* bytes = pd_capture_png(&length);
    if (!bytes) {
        Log::Line("Screenshot: the canvas gave no picture");
        return false;
    }
    // The length is passed because PNG data contains zero bytes.
    png->assign(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return true;
}

TextMetrics BrowserDisplay::MeasureText(const std::string& text, float fontPixels, const std::string& language) {
    // Rounded by the same function Encode uses, so a text is measured at the size it is drawn at.
    // Sizes 15.6 and 16.2 both become 16 and share one cache entry.
    const int pixels = FontPixels(fontPixels);
    const auto key = std::make_tuple(text, pixels, language);
    if (const auto it = measured_.find(key); it != measured_.end()) return it->second;
    // Emptying the whole cache keeps its size bounded; texts still in use are simply measured
    // again.
    if (measured_.size() >= kMaxMeasured) measured_.clear();  // texts that change every frame
    float size[2] = {0, 0};
    pd_measure(text.c_str(), pixels, language.c_str(), size);
    return measured_.emplace(key, TextMetrics{size[0], size[1]}).first->second;
}

}  // namespace Platform::Web
