#include "app/App.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/GameSession.h"
#include "app/LanguageScreen.h"
#include "app/ScriptRunner.h"
#include "core/LevelManager.h"
#include "flow/LevelDump.h"
#include "flow/LevelEdit.h"
#include "platform/desktop/FileStorage.h"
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
        if (!reader.LoadDataText(options.levelData)) return std::nullopt;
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

std::filesystem::path DataFolder(const Options& options) {
    std::filesystem::path folder = options.dataDir.empty() ? Platform::Desktop::DefaultDataFolder() : options.dataDir;
    std::error_code ec;
    if (const auto absolute = std::filesystem::absolute(folder, ec); !ec) folder = absolute;
    return folder;
}

// The platform's pieces for this run: a window or the headless display, sound, system services.
struct Backends {
    std::unique_ptr<Platform::Display> display;
    std::unique_ptr<Platform::SoundDevice> sound;
    std::unique_ptr<Platform::SystemServices> services;
};

// The SDL backends, loaded from their module beside the binary (installed: <prefix>/bin/../
// LIBDIR/pindrift, in a build folder: LIBDIR/pindrift beside the binary).
const Platform::BackendTable* SdlBackends(std::string* why) {
    const std::filesystem::path binary = Platform::Desktop::ExecutableFolder();
    const std::filesystem::path module = std::filesystem::path(PINDRIFT_MODULE_DIR) / "pindrift-sdl.so";
    return Platform::Desktop::LoadBackendModule({binary.parent_path() / module, binary / module}, why);
}

// A headless run loads no display, sound or image library unless it draws a screenshot (or
// measures text for one).
std::optional<Backends> OpenBackends(const Options& options, int width, int height) {
    Backends backends;
    std::string why;
    if (options.headless) {
        backends.display = std::make_unique<Platform::Desktop::HeadlessScreen>(width, height, [width, height] {
            std::string error;
            const Platform::BackendTable* sdl = SdlBackends(&error);
            std::unique_ptr<Platform::Display> drawing = sdl ? sdl->createDisplay(true, width, height, &error) : nullptr;
            if (!drawing) Platform::Log::Line("Screenshot: no off-screen drawing (" + error + ")");
            return drawing;
        });
        backends.sound = std::make_unique<Platform::Desktop::SilentSoundDevice>();
        backends.services = std::make_unique<Platform::Desktop::DesktopServices>();
        return backends;
    }
    const Platform::BackendTable* sdl = SdlBackends(&why);
    if (sdl) backends.display = sdl->createDisplay(false, width, height, &why);
    if (!backends.display) {
        std::cerr << "pindrift: cannot open a window: " << why
                  << "; without a window the game runs headless: pindrift --headless --script FILE\n";
        return std::nullopt;
    }
    backends.sound = sdl->createSoundDevice();
    backends.services = sdl->createSystemServices();
    return backends;
}

// Frames until the player quits, the frame budget is spent, or a headless script is over.
void RunFrames(Platform::Engine& engine, ScriptRunner& runner, const Options& options) {
    const bool headless = engine.Headless();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    std::uint64_t frames = 0;
    while (!engine.QuitRequested()) {
        runner.BeforeFrame(engine);
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(real);
        ++frames;
        // F12 keeps a picture of the next frame in the data folder.
        if (engine.GetInput().KeyPressed(Platform::Key::F12))
            engine.RequestScreenshot("screenshot-" + std::to_string(frames) + ".png");
        if (options.frames && frames >= *options.frames) break;
        // A scripted headless run ends one second after its last command.
        if (headless && !options.script.empty() && runner.Done() &&
            engine.GetTime().unscaledTime >= runner.LastTime() + 1.0)
            break;
        if (!headless) {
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

    const std::filesystem::path folder = DataFolder(options);
    Platform::Log::Line("data folder: " + folder.string());
    Platform::Desktop::FileStorage files(folder);
    Platform::Desktop::ThreadWriter writer;
    Platform::Preferences store(files, writer);

    const int width = options.size ? options.size->width : Platform::Sdl::kDefaultWidth;
    const int height = options.size ? options.size->height : Platform::Sdl::kDefaultHeight;
    std::optional<Backends> backends = OpenBackends(options, width, height);
    if (!backends) return 1;

    int status = 0;
    {
        GameSession session(store, {width, height, options.seed.value_or(ClockSeed())},
                            Platform::Desktop::FindAssetsFolder("pindrift"), backends->display.get(), backends->sound.get());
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
        RunFrames(engine, runner, options);
        engine.Quit();
        if (options.profile) std::cout << engine.Profile().Table() << std::flush;
        if (!store.Flush()) status = 1;
    }
    return status;
}

}  // namespace Trelvik::Pindrift
