#pragma once
// What the engine asks of a platform: a display that draws one frame's list and reports input,
// a sound device, a few system services, and storage with a writer that keeps the frame off the
// disk. The SDL and desktop backends fill these in; headless runs use a display without a window
// and a silent sound device.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Platform {

// ---- Drawing ---------------------------------------------------------------------------------

// A triangle stands on the bottom edge of its box with its apex at the top centre.
enum class Shape : std::uint8_t { Circle, Rect, RoundedRect, Ring, Triangle };

// One thing to draw. World items are seen through the camera; screen items are in drawable
// pixels with the origin at the bottom left (the UI).
struct DrawItem {
    enum class Kind : std::uint8_t { Shape, Text, Image } kind = Kind::Shape;
    bool screenSpace = false;
    Shape shape = Shape::Circle;
    Vec2 center;             // world units, or pixels for screen items
    Vec2 size{1, 1};         // full width and height
    float rotation = 0;      // degrees, counter-clockwise
    Color color;
    float cornerRadius = 0;  // RoundedRect, in the item's units
    float thickness = 0;     // Ring; Rect and RoundedRect: an outline this wide (unturned), no fill
    // Text: the text (UTF-8 in logical order; the display orders right-to-left runs), its size
    // in pixels (the em, also for world items) and the language tag that picks the font, script
    // and direction ("en", "ar", "hi", "ja", ...). Lines break at '\n' only.
    std::string text;
    float fontPixels = 0;
    std::string language;
    float alignX = 0.5f;     // 0 left, 0.5 centre, 1 right: which point of the text sits at center
    std::string image;       // Image: a resource path
    // Sorting: lower z is drawn later (nearer the camera, as z points away from it), then
    // creation order. The engine sorts before handing the list over.
    float z = 0;
    std::uint64_t order = 0;
};

struct CameraView {
    Vec2 position;              // world point at the screen's centre
    float orthographicSize = 5; // half the visible height, world units
    Color background{0.1f, 0.1f, 0.12f, 1};
};

struct DrawList {
    CameraView camera;
    std::vector<DrawItem> world;   // sorted, drawn first
    std::vector<DrawItem> screen;  // sorted, drawn over the world
    void Clear() { world.clear(); screen.clear(); }
};

// ---- Input and window events ----------------------------------------------------------------

struct FrameInput {
    bool quit = false;                   // the window was closed
    std::optional<bool> background;      // true: went to the background, false: came back
    bool primaryPressed = false;         // primary button or first touch went down this frame
    bool primaryReleased = false;        // ... and went up this frame
    bool primaryDown = false;            // held
    bool touchBegan = false;             // the press came from a touch (touch screens)
    Vec2 pointer;                        // drawable pixels, origin bottom left
    std::vector<int> keysPressed;        // platform-neutral key codes below
    bool anyEvent = false;               // the display had an event of any kind (it may need drawing)

    // A press and its release within the frame at p: one tap (scripts, the bot, tests).
    void Tap(Vec2 p) {
        pointer = p;
        primaryPressed = primaryReleased = true;
    }
};

// A game controller's A button arrives as Enter, B as Escape and its d-pad as the arrows.
namespace Key {
inline constexpr int Escape = 27, Space = 32, Enter = 13, Back = 8, Tab = 9;
inline constexpr int BackTab = 0x10000 + 9;  // Shift+Tab
inline constexpr int Left = 0x10000 + 100, Right = 0x10000 + 101, Up = 0x10000 + 102, Down = 0x10000 + 103;
inline constexpr int F11 = 0x10000 + 11;  // fullscreen (the window display handles it)
inline constexpr int F12 = 0x10000 + 12;  // screenshot
}  // namespace Key

// Text measuring the UI needs for layout; the display that draws text answers it.
struct TextMetrics {
    float width = 0, height = 0;
};

class Display {
public:
    virtual ~Display() = default;
    virtual bool Headless() const = 0;
    // Drawable size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Sets input to this frame's events and input (held state carries over). A headless display
    // leaves input as the caller set it: headless input is scripted.
    virtual void Poll(FrameInput& input) = 0;
    // Draws and shows the frame (a headless display draws nothing).
    virtual void Present(const DrawList& list) = 0;
    // Draws the list into *png as a PNG image; false (with a log line) when it cannot. Storage
    // keeps the bytes.
    virtual bool CaptureScreenshot(const DrawList& list, std::string* png) = 0;
    virtual TextMetrics MeasureText(const std::string& text, float fontPixels, const std::string& language) = 0;
    // Asks for a new size, as a player resizing the window would (scripts do): a window asks for
    // it in window units (the window manager has the last word), a headless display takes it as
    // pixels. False when the display cannot change size.
    virtual bool Resize(int /*width*/, int /*height*/) { return false; }
    // Returns when an event arrives (to be read by the next Poll) or after `seconds`. A display
    // without events (headless) returns at once.
    virtual void WaitForEvent(double /*seconds*/) {}
};

// ---- Sound ---------------------------------------------------------------------------------

using ClipId = int;  // 0 is no clip
using VoiceId = int; // 0 is no voice

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual ClipId LoadClip(const std::string& path) = 0;   // 0 when it cannot be read (logged)
    // A long clip (music) decoded while it plays instead of held in memory. One such clip
    // plays at a time: starting another stops the first.
    virtual ClipId LoadMusic(const std::string& path) { return LoadClip(path); }
    virtual double ClipLength(ClipId clip) const = 0;        // seconds
    // A voice plays one clip; looping voices play until stopped.
    virtual VoiceId Play(ClipId clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool Playing(VoiceId voice) const = 0;
    // Muted voices keep their position.
    virtual void SetMuted(VoiceId voice, bool muted) = 0;
    // Changes a playing voice's volume (0 to 1); a device that plays nothing may ignore it.
    virtual void SetVolume(VoiceId /*voice*/, float /*volume*/) {}
};

// ---- System services -----------------------------------------------------------------------

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual bool SetClipboardText(const std::string& text) = 0;
    // Opens a web address with the system's handler, no shell involved; false when it cannot.
    virtual bool OpenUrl(const std::string& url) = 0;
    // The first preferred locale as "ll" or "ll_CC" / "ll-Script"; empty when none.
    virtual std::string PreferredLocale() const = 0;
    // A stable identifier of this machine (raw; hash before use).
    virtual std::string MachineId() const = 0;
};

// ---- Storage -------------------------------------------------------------------------------

// What the game keeps between runs, as whole blobs under keys: "prefs.json", "analytics.jsonl",
// "shots/level2.png" ('/' separates folders). The desktop keeps each key as a file of that name in
// the data folder; a browser keeps the same keys in its own storage. Calls may come from the frame
// thread and the writer's thread at once, for different keys.
class Storage {
public:
    virtual ~Storage() = default;

    // Whether keys can be kept at all (the desktop makes its data folder); false with the reason.
    virtual bool Available(std::string* why) = 0;

    struct Blob {
        enum class State { Found, Missing, Unreadable } state = State::Missing;
        std::string bytes;
        std::string why;  // Unreadable: the reason, for log lines
    };
    virtual Blob Read(const std::string& key) const = 0;

    // Replaces the blob whole. When it answers true the new bytes are durable; a crash at any
    // moment before leaves the key with its old bytes or the new, never a mix. False with the reason.
    virtual bool Replace(const std::string& key, std::string_view bytes, std::string* error) = 0;

    // Makes copy hold what key holds now, durably (a backup). key is never touched; until this
    // answers true, copy may be missing or incomplete.
    virtual bool Copy(const std::string& key, const std::string& copy, std::string* error) = 0;

    // A save that keeps the previous one: Copy of key to copy, then Replace of key. *copied says
    // whether the copy was made; the answer and error are Replace's. When it answers true both
    // are durable; before that, key holds its old bytes or the new, whole. A backend may make
    // the two durable together.
    virtual bool ReplaceKeepingCopy(const std::string& key, const std::string& copy, std::string_view bytes,
                                    bool* copied, std::string* error) {
        *copied = Copy(key, copy, nullptr);
        return Replace(key, bytes, error);
    }

    // Adds bytes at the end of the blob, made when missing; appending nothing only makes it, so a
    // caller learns early whether appends work. Not synced: a crash may lose the newest appends.
    // Blobs appended to are logs of lines: where a crash or a failed write cut the last line
    // short, the next append starts a new line, so a record is never glued to a torn one.
    virtual bool Append(const std::string& key, std::string_view bytes, std::string* error) = 0;

    // Moves the blob to key + suffix (then "-2", "-3", ... when taken), where nothing will ever
    // overwrite it, and answers the new key; "" with the reason when it could not.
    virtual std::string SetAside(const std::string& key, const std::string& suffix, std::string* error) = 0;

    // Where a key is kept, for log lines (the desktop: the file's path).
    virtual std::string Where(const std::string& key) const = 0;
};

// Storage writes that the frame hands over instead of waiting for them. A write is a function that
// owns everything it needs (a snapshot of the values, never a reference into the game) and reports
// its own result to its owner. Writes run one at a time in the order handed over; a write handed
// over while one of the same key still waits its turn replaces it (the newest state wins). The
// desktop writes on a thread of its own; a backend without threads writes at the end of the frame.
class StorageWriter {
public:
    using Write = std::function<void()>;
    virtual ~StorageWriter() = default;
    // key names what the write replaces, across storages too (Storage::Where of the blob's key).
    virtual void Submit(const std::string& key, Write write) = 0;
    // Returns once every write handed over before the call has run (going to the background, quit).
    virtual void Wait() = 0;
    // Called by the engine at the end of each frame.
    virtual void EndOfFrame() {}
};

// ---- Backend modules -----------------------------------------------------------------------

// Where a window was and how big, kept between runs by the app.
struct WindowPlacement {
    int x = 0, y = 0;           // top left, screen coordinates
    int width = 0, height = 0;  // window coordinates; the size before going fullscreen
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// What a module of backends hands out through its entry point (a C function named kBackendEntry
// that answers a pointer to this table), so that an app loads the libraries of its window, sound
// and services only when a run needs them. The module stays loaded for the rest of the process.
struct BackendTable {
    // A window of about width x height, or where and as big as an earlier run left it (restore,
    // may be null), or (headless) a display that draws only off screen; nullptr with a one-line
    // reason in *error when there is none.
    std::unique_ptr<Display> (*createDisplay)(bool headless, int width, int height, const WindowPlacement* restore,
                                              std::string* error);
    // The window's placement now, to give back at the next run; none for other displays.
    std::optional<WindowPlacement> (*placementOf)(const Display& display);
    // The audio device or, when it cannot be opened, a log line and a silent device.
    std::unique_ptr<SoundDevice> (*createSoundDevice)();
    std::unique_ptr<SystemServices> (*createSystemServices)();
};
inline constexpr const char* kBackendEntry = "PindriftBackends";

}  // namespace Platform
