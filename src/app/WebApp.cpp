#include "app/WebApp.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/GameSession.h"
#include "app/LanguageScreen.h"
#include "flow/StoredKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameWriter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/UiRect.h"
#include "platform/web/WebBackends.h"

namespace Trelvik::Pindrift {

namespace {

// Where the page's preloaded assets are.
constexpr const char* kAssets = "/assets";
constexpr long kProfileFrames = 600;

// Everything a page's game needs; made once and kept for as long as the page lives.
struct BrowserGame {
    std::unique_ptr<Platform::Storage> storage = Platform::Web::OpenStorage();
    // No threads: saves are written at the end of the frame that asked for them.
    Platform::FrameWriter writer;
    Platform::Preferences store{*storage, writer, StoredKeys()};
    std::unique_ptr<Platform::Display> display = Platform::Web::OpenDisplay();
    std::unique_ptr<Platform::SoundDevice> sound = Platform::Web::OpenSoundDevice();
    std::unique_ptr<Platform::SystemServices> services = Platform::Web::OpenSystemServices();
    std::unique_ptr<GameSession> session;
    bool profile = false;
};

std::uint64_t Seed() {
    if (const std::optional<std::string> seed = Platform::Web::PageOption("seed")) {
        std::uint64_t value = 0;
        std::istringstream in(*seed);
        if (in >> value && in.eof()) return value;
        Platform::Log::Line("?seed=" + *seed + " is no number; the clock seeds the game");
    }
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// window.pindrift.ask: "where NAME" is an object's screen rectangle in canvas pixels from the
// bottom left ("x y w h", "" when it is not shown), "background" is 1 while the game is there.
std::string Answer(Platform::Engine& engine, const std::string& question) {
    const std::string where = "where ";
    if (question.rfind(where, 0) == 0) {
        const Platform::Object* object = engine.Find(question.substr(where.size()));
        const Platform::UiRect* rect = object ? object->GetComponent<Platform::UiRect>() : nullptr;
        if (!rect) return "";
        const Platform::ScreenRect r = rect->GetScreenRect();
        std::ostringstream out;
        out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h;
        return out.str();
    }
    if (question == "background") return engine.InBackground() ? "1" : "0";
    return "";
}

}  // namespace

int RunInBrowser() {
    auto* game = new BrowserGame();  // the page never quits: nothing is torn down
    Platform::Display& display = *game->display;
    game->session = std::make_unique<GameSession>(
        game->store, Platform::EngineConfig{display.Width(), display.Height(), Seed()}, kAssets, &display,
        game->sound.get(), ServiceSettings{.ads = {.ownThread = false}, .review = {}, .windowedReminders = {}});
    Platform::Engine& engine = game->session->GetEngine();
    engine.SetServices(game->services.get());
    game->profile = Platform::Web::PageOption("profile").has_value();
    engine.Profile().SetEnabled(game->profile);
    game->session->LoadGameScene(&engine.GetResources());
    if (const std::optional<std::string> language = Platform::Web::PageOption("lang")) ChooseLanguage(*language);

    Platform::Web::AnswerQuestions([&engine](const std::string& question) { return Answer(engine, question); });
    Platform::Web::RunFrames(
        display,
        [game, &engine](double real) {
            engine.Frame(real);
            if (game->profile && engine.GetTime().frameCount % kProfileFrames == 0) {
                Platform::Log::Flush();
                std::cout << engine.Profile().Table() << std::flush;
            }
        },
        [&engine] {
            // A still game draws no frame for a while: the held log lines go out now.
            const bool still = engine.Still();
            if (still) Platform::Log::Flush();
            return still;
        });
    return 0;
}

}  // namespace Trelvik::Pindrift
