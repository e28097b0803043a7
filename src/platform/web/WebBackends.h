#pragma once
// The browser backends behind the engine's interfaces, for a page built with emcc and no threads:
// the page's canvas (drawn with its 2D context, texts shaped by the browser), Web Audio, the
// browser's local storage, the clipboard, new tabs for web addresses, the browser's language. The
// page's frames come from requestAnimationFrame; the page being hidden is the app's background.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Backend.h"

namespace Platform::Web {

// The canvas of id "game" on the page, sized to it at the device's pixel ratio (at most 2).
std::unique_ptr<Display> OpenDisplay();
// Web Audio; a silent device (with a log line) in a browser without it. Sound starts at the
// player's first touch, click or key, as browsers allow.
std::unique_ptr<SoundDevice> OpenSoundDevice();
std::unique_ptr<SystemServices> OpenSystemServices();
// The browser's local storage, every key under "pindrift/".
std::unique_ptr<Storage> OpenStorage();

// Calls frame(real seconds since the last one) at the page's animation frames, from now on; the
// call returns at once. While still() and no input waits, frames are left out (a quarter second
// at most apart). When the page is hidden a frame runs at once, so the game is in the background
// (and its saves written) before the browser stops the page's frames.
void RunFrames(Display& display, std::function<void(double)> frame, std::function<bool()> still);

// The value of ?name=value in the page's address ("" for ?name); none when absent.
std::optional<std::string> PageOption(const std::string& name);

// Answers window.pindrift.ask(question) on the page, for tests and tools that look into the game.
void AnswerQuestions(std::function<std::string(const std::string&)> answer);

// Milliseconds since the page started loading.
double PageMilliseconds();

}  // namespace Platform::Web
