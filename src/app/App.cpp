#include "app/App.h"

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/sdl/PrefPath.h"

#include <system_error>

namespace Trelvik::Pindrift {

int Run(const Options& options) {
    std::filesystem::path folder = options.dataDir.empty() ? Platform::DefaultDataFolder() : options.dataDir;
    std::error_code ec;
    if (const auto absolute = std::filesystem::absolute(folder, ec); !ec) {
        folder = absolute;
    }
    Platform::Log::Line("data folder: " + folder.string());

    // Creates the folder; a folder that cannot be made leaves the store in memory, with a log line.
    Platform::Preferences store(folder);
    Platform::Preferences::SetCurrent(&store);

    // The engine loop goes here: it builds the scene and runs frames until quit, honouring
    // --headless, --seed, --size and --frames (parsed and kept in options until then).

    const bool saved = store.Save();
    Platform::Preferences::SetCurrent(nullptr);
    return saved ? 0 : 1;
}

}  // namespace Trelvik::Pindrift
