#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/GameSession.h"
#include "app/LanguageScreen.h"
#include "app/Screenshot.h"
#include "app/ScriptRunner.h"
#include "bot/Autoplayer.h"
#include "bot/BotTools.h"
#include "core/LevelManager.h"
#include "flow/LevelDump.h"
#include "flow/LevelEdit.h"
#include "flow/StoredKeys.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/FileStorage.h"
#include "platform/desktop/LogFile.h"
#include "platform/desktop/ThreadWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/desktop/BackendModule.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/HeadlessScreen.h"
#include "platform/desktop/SilentSoundDevice.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/sdl/SdlBackends.h"  // the default size only: the SDL backends are a module

#include <system_error>

namespace Trelvik::Pindrift {

namespace {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int DumpLevelTable() {
    LevelManager table;
    table.OnCreate();
    DumpLevels(table, std::cout);
    return 0;
}

namespace {

// What the run reads before anything plays: a bad file is reported and changes nothing.
struct RunInputs {
    std::optional<std::string> levelData;
    std::vector<ScriptCommand> script;
};

std::optional<RunInputs> ReadInputs(const Options& options) {
    RunInputs inputs;
    if (!options.levelData.empty()) {
        LevelEdit reader;
        if (const std::string error = reader.LoadDataText(options.levelData); !error.empty()) {
            std::cerr << "pindrift: " << error << "\n";
            return std::nullopt;
        }
        const LevelDataParse parse = ParseLevelData(*reader.DataText, static_cast<std::size_t>(Level::maxLevel));
        if (parse.error) {
            std::cerr << "pindrift: " << options.levelData.string() << ":" << parse.error->line << ": "
                      << parse.error->message << "\n";
            return std::nullopt;
        }
        inputs.levelData = reader.DataText;
    }
    if (!options.script.empty()) {
        ScriptParse parse = LoadScript(options.script.string());
        if (!parse.error.empty()) {
            std::cerr << "pindrift: " << parse.error << "\n";
            return std::nullopt;
        }
        inputs.script = std::move(parse.commands);
    }
    return inputs;
}

// Nothing, with a line on standard error, when there is no --data-dir and no home folder.
std::optional<std::filesystem::path> DataFolder(const Options& options) {
    std::filesystem::path folder = options.dataDir;
    if (folder.empty()) {
        std::string why;
        const std::optional<std::filesystem::path> found = Platform::Desktop::DefaultDataFolder(why);
        if (!found) {
            std::cerr << "pindrift: no home folder for the game's files (" << why
                      << "); give one with --data-dir DIR\n";
            return std::nullopt;
        }
        folder = *found;
    }
    std::error_code ec;
    if (const auto absolute = std::filesystem::absolute(folder, ec); !ec) folder = absolute;
    return folder;
}

// The platform's pieces for this run: a window or the headless display, sound, system services.
struct Backends {
    std::unique_ptr<Platform::Display> display;
    std::unique_ptr<Platform::SoundDevice> sound;
    std::unique_ptr<Platform::SystemServices> services;
    const Platform::BackendTable* module = nullptr;  // the SDL module, for a window
};

// The SDL backends, loaded from their module beside the binary (installed: <prefix>/bin/../
// LIBDIR/pindrift, in a build folder: LIBDIR/pindrift beside the binary).
const Platform::BackendTable* SdlBackends(std::string* why) {
    const std::filesystem::path binary = Platform::Desktop::ExecutableFolder();
    const std::filesystem::path module = std::filesystem::path(PINDRIFT_MODULE_DIR) / "pindrift-sdl.so";
    return Platform::Desktop::LoadBackendModule({binary.parent_path() / module, binary / module}, why);
}

// The window's place from the last run, unless the command line gives a size.
constexpr const char* kWindowKey = "window.json";

std::optional<Platform::WindowPlacement> LastPlacement(const Options& options, const Platform::Storage& storage) {
    if (options.headless || options.size) return std::nullopt;
    const Platform::Storage::Blob blob = storage.Read(kWindowKey);
    if (blob.state != Platform::Storage::Blob::State::Found) return std::nullopt;
    std::string why;
    std::optional<Platform::WindowPlacement> placement = Platform::Desktop::ParseWindowPlacement(blob.bytes, &why);
    if (!placement) Platform::Log::Line("window: ignoring " + storage.Where(kWindowKey) + " (" + why + ")");
    return placement;
}

void KeepPlacement(const Backends& backends, Platform::Storage& storage) {
    if (!backends.module) return;
    const std::optional<Platform::WindowPlacement> placement = backends.module->placementOf(*backends.display);
    if (!placement) return;
    std::string error;
    if (!storage.Replace(kWindowKey, Platform::Desktop::FormatWindowPlacement(*placement), &error))
        Platform::Log::Line("window: could not keep the window's place: " + error);
}

// A headless run loads no display, sound or image library unless it draws a screenshot (or
// measures text for one).
std::optional<Backends> OpenBackends(const Options& options, int width, int height, Platform::Storage& storage) {
    Backends backends;
    std::string why;
    if (options.headless) {
        backends.display = std::make_unique<Platform::Desktop::HeadlessScreen>(width, height, [](int w, int h) {
            std::string error;
            const Platform::BackendTable* sdl = SdlBackends(&error);
            std::unique_ptr<Platform::Display> drawing = sdl ? sdl->createDisplay(true, w, h, nullptr, &error) : nullptr;
            if (!drawing) Platform::Log::Line("Screenshot: no off-screen drawing (" + error + ")");
            return drawing;
        });
        backends.sound = std::make_unique<Platform::Desktop::SilentSoundDevice>();
        backends.services = std::make_unique<Platform::Desktop::DesktopServices>();
        return backends;
    }
    const Platform::BackendTable* sdl = SdlBackends(&why);
    if (sdl) {
        const std::optional<Platform::WindowPlacement> restore = LastPlacement(options, storage);
        backends.display = sdl->createDisplay(false, width, height, restore ? &*restore : nullptr, &why);
        backends.module = sdl;
    }
    if (!backends.display) {
        std::cerr << "pindrift: cannot open a window: " << why
                  << "; without a window the game runs headless: pindrift --headless --script FILE\n";
        return std::nullopt;
    }
    backends.sound = sdl->createSoundDevice();
    backends.services = sdl->createSystemServices();
    return backends;
}

// How long a still windowed game sleeps at most between frames, seconds.
constexpr double kStillWake = 0.25;

// Frames until the player quits, the frame budget is spent, or a headless script is over.
void RunFrames(Platform::Engine& engine, ScriptRunner& runner, Autoplayer* bot, const Options& options) {
    const bool headless = engine.Headless();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    std::uint64_t frames = 0;
    while (!engine.QuitRequested()) {
        if (bot)
            bot->BeforeFrame(engine);
        else
            runner.BeforeFrame(engine);
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(real, now);
        ++frames;
        if (engine.GetInput().KeyPressed(Platform::Key::F12)) TakeScreenshot(engine, frames);
        if (options.frames && frames >= *options.frames) break;
        // A scripted headless run ends one second after its last command.
        if (headless && !options.script.empty() && runner.Done() &&
            engine.GetTime().unscaledTime >= runner.LastTime() + 1.0)
            break;
        if (!headless && engine.Still()) {
            // Nothing moves: wait for the player instead of drawing the same frame 60 times a
            // second, looking again now and then, and when a service has work due.
            const double wake = std::min(kStillWake, engine.SecondsToServiceWork().value_or(kStillWake));
            Platform::Log::Flush();  // no frame may come to write the held lines for a while
            engine.GetDisplay()->WaitForEvent(wake);
            next = Clock::now();
        } else if (!headless) {
            // Paced to the game's frame rate (it asks for 60) on any display: it has per-frame motion.
            const int rate = engine.GetTime().targetFrameRate;
            const double period = rate > 0 ? 1.0 / rate : Platform::Time::kStep;
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
            if (next < now - std::chrono::milliseconds(100)) next = now;
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace

int Run(const Options& options) {
    std::optional<RunInputs> inputs = ReadInputs(options);
    if (!inputs) return kExitBadUsage;

    const std::optional<std::filesystem::path> found = DataFolder(options);
    if (!found) return 1;
    const std::filesystem::path folder = *found;
    if (options.difficultyReport || options.soak) return RunBotTool(options, folder, inputs->levelData);
    Platform::Desktop::FileStorage files(folder);
    // The log file first, so that what the preferences find at load is in it too.
    std::optional<Platform::Desktop::LogFile> logFile;
    if (files.Available(nullptr)) logFile.emplace(files.PathOf("pindrift.log"));
    Platform::Log::SetDebug(options.verbose);
    Platform::Log::Line("data folder: " + folder.string());
    Platform::Desktop::ThreadWriter writer;
    Platform::Preferences store(files, writer, StoredKeys());

    const int width = options.size ? options.size->width : Platform::Sdl::kDefaultWidth;
    const int height = options.size ? options.size->height : Platform::Sdl::kDefaultHeight;
    std::optional<Backends> backends = OpenBackends(options, width, height, files);
    if (!backends) return 1;

    int status = 0;
    {
        GameSession session(store, {width, height, options.seed.value_or(ClockSeed())},
                            Platform::Desktop::FindAssetsFolder("pindrift"), backends->display.get(), backends->sound.get(),
                            {options.ads, options.review, [] {
                                 // The desktop's notification service and session scheduler.
                                 return std::make_unique<Platform::Desktop::DesktopNotifications>();
                             }});
        Platform::Engine& engine = session.GetEngine();
        engine.SetServices(backends->services.get());
        engine.Profile().SetEnabled(options.profile);
        session.LoadGameScene(&engine.GetResources(), [&](Platform::Engine& e) {
            if (LevelEdit* tool = e.FindComponent<LevelEdit>()) {
                tool->DoPrint = options.printLevels;
                if (inputs->levelData) {
                    tool->DataText = inputs->levelData;
                    tool->DoReset = true;
                }
            }
        });
        if (!options.language.empty()) ChooseLanguage(options.language);

        ScriptRunner runner(std::move(inputs->script));
        std::optional<Autoplayer> bot;
        if (options.autoplay) bot.emplace();
        RunFrames(engine, runner, bot ? &*bot : nullptr, options);
        engine.Quit();
        Platform::Log::Flush();  // the log's last lines before the table
        if (options.profile) std::cout << engine.Profile().Table() << std::flush;
        if (!store.Flush()) status = 1;
    }
    KeepPlacement(*backends, files);
    return status;
}

}  // namespace Trelvik::Pindrift
