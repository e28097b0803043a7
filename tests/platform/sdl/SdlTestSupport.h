/*
 * Holds what the SDL backend tests share, split between scope guards and plain helpers. The guards
 * change something outside the test, such as a folder, the log sink or an environment variable,
 * and undo it in their destructors, so a test that stops early at a failed assertion still cleans
 * up. For picture tests, the draw item builders fill a draw list, SaveShot renders it to a PNG,
 * and Picture reads that back for comparison with Near. Expected positions count from the bottom
 * left throughout, so Picture flips the rows of the PNG.
 */
#pragma once
// Shared helpers for the SDL backend tests: a temporary folder, a log capture, environment
// overrides, a WAV writer, a PNG reader and the sample scene.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Log.h"
#include "platform/sdl/Png.h"

namespace SdlTest {

// A folder that exists for the object's lifetime and is then removed with everything in it. File
// only joins a name to the path; it neither creates nor checks anything.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // Two random numbers in the name keep test processes running at the same time out of each
        // other's folders.
        path_ = std::filesystem::temp_directory_path() / ("pindrift-sdl-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Collects log lines from construction on, so it must be created before the call whose lines are
// to be counted. The destructor clears the sink instead of putting an earlier one back, so
// captures should not be nested.
class LogCapture {
public:
    LogCapture() {
        // The sink is a plain function with a user pointer, so the lambda captures nothing and
        // gets the object through that pointer. Each line is copied into a string because a
        // string_view does not own its text.
        Platform::Log::SetSink([](std::string_view l, void* u) { static_cast<LogCapture*>(u)->lines.emplace_back(l); },
                               this);
    }
    ~LogCapture() { Platform::Log::SetSink(nullptr, nullptr); }
    std::vector<std::string> lines;
};

// Sets an environment variable for the scope, restoring the old value after.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer getenv returned. A null value means the variable is to be absent for the scope.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        // An empty optional means the variable was not set before, which differs from being set to
        // an empty string, so it is removed again.
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A 16-bit mono sine tone.
inline void WriteWav(const std::string& path, double seconds, int rate = 22050) {
    // The fraction of a frame is cut off: 0.25 s at 22050 Hz is 5512.5, so 5512 frames and 11024
    // data bytes are written. Length checks need a small tolerance for this.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Numbers go out in memory order, which gives WAV's little-endian fields on a little-endian
    // machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts all that follows it: 4 bytes of WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame and bits per sample; with one 16-bit channel a frame
    // is 2 bytes.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The cast to a signed 16-bit value comes first so that negative samples keep their two's
        // complement bits; converting a negative double straight to an unsigned type is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440.0 / rate))));
    }
}

// Channels are ints rather than bytes, and the stream operator lets a failed comparison print the
// colour readably.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// A PNG's pixels, read with the origin at the bottom left like the engine's screen.
class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = Platform::Sdl::LoadPng(path, nullptr)) {
            // RGB24 puts red, green and blue in three successive bytes whatever format the PNG
            // had, which At relies on. The conversion makes a new surface, so the loaded one is
            // freed here.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    // The surface has one owner; a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }
    // Needs a loaded picture and coordinates inside it, as neither is checked. With a height of
    // 960, y = 0 reads row 959. Rows are stepped by pitch, since SDL may pad them beyond three
    // bytes a pixel.
    Rgb At(int x, int y) const {
        const int row = surface_->h - 1 - y;
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The list captured as a PNG and written to path, as storage would keep it.
inline bool SaveShot(Platform::Display& display, const Platform::DrawList& list, const std::string& path) {
    std::string png;
    // On failure no file is written, so the caller should check the result before opening the
    // path.
    if (!display.CaptureScreenshot(list, &png)) return false;
    std::ofstream(path, std::ios::binary) << png;
    return true;
}

// A file that cannot be opened gives an empty vector, so comparing two results should also check
// that they are not empty.
inline std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Platform::DrawItem Disc(Platform::Vec2 at, float size, Platform::Color color) {
    Platform::DrawItem item;
    item.shape = Platform::Shape::Circle;
    item.center = at;
    item.size = {size, size};
    item.color = color;
    return item;
}

// Position and size take the units of the list the item goes into: world units in world, pixels in
// screen, as SampleScene does with both.
inline Platform::DrawItem Box(Platform::Shape shape, Platform::Vec2 at, Platform::Vec2 size, Platform::Color color,
                              float rotation = 0, float corner = 0) {
    Platform::DrawItem item;
    item.shape = shape;
    item.center = at;
    item.size = size;
    item.color = color;
    item.rotation = rotation;
    item.cornerRadius = corner;
    return item;
}

inline Platform::DrawItem Label(const std::string& text, Platform::Vec2 at, float pixels, Platform::Color color,
                                float alignX = 0.5f) {
    Platform::DrawItem item;
    item.kind = Platform::DrawItem::Kind::Text;
    item.screenSpace = true;
    item.text = text;
    item.center = at;
    item.fontPixels = pixels;
    item.color = color;
    item.language = "en";
    item.alignX = alignX;
    return item;
}

inline const Platform::Color kBackground{0.1f, 0.1f, 0.12f, 1};
// kBackground in 8-bit channels, rounded: 0.1 * 255 = 25.5 gives 26 and 0.12 * 255 = 30.6 gives
// 31. Change the two together.
inline const Rgb kBackgroundRgb{26, 26, 31};

// The scene the picture tests draw, for a 540 x 960 screen with a camera of size 10 (48 pixels
// a unit, world origin at the screen's centre).
inline Platform::DrawList SampleScene() {
    using Platform::Color;
    using Platform::Shape;
    Platform::DrawList list;
    // The size is half the visible height, so 960 / 20 gives the 48 pixels a unit. The red disc at
    // y = 4 thus lands at 480 + 4 * 48 = 672.
    list.camera.orthographicSize = 10;
    list.camera.background = kBackground;
    list.world.push_back(Disc({0, 4}, 4, {1, 0, 0, 1}));                   // red, centre (270, 672)
    list.world.push_back(Disc({-3, 0}, 3, {0, 1, 0, 0.5f}));               // half-transparent green
    list.world.push_back(Disc({3, 0}, 0.4f, {0.2f, 0.4f, 1, 1}));          // small blue
    Platform::DrawItem ring = Disc({0, -4}, 6, {1, 1, 1, 1});              // ring, centre (270, 288)
    ring.shape = Shape::Ring;
    ring.thickness = 0.3f;
    list.world.push_back(ring);
    list.world.push_back(Box(Shape::Rect, {3.5f, -8}, {3, 0.5f}, {1, 0.8f, 0.2f, 1}, 30));
    list.world.push_back(Box(Shape::RoundedRect, {-4, -8}, {2.5f, 1.2f}, {0.6f, 0.3f, 0.9f, 0.8f}, -20, 0.3f));
    // Screen items are in pixels: this box covers x from 110 to 430 and y from 75 to 165, so it
    // overlaps both rotated world boxes.
    list.screen.push_back(Box(Shape::RoundedRect, {270, 120}, {320, 90}, {0.9f, 0.45f, 0.1f, 1}, 0, 24));
    list.screen.push_back(Label("Level 12", {270, 120}, 40, {1, 1, 1, 1}));
    return list;
}

}  // namespace SdlTest
