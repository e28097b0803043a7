/*
 * Chooses the bot run from the parsed options. A soak goes first when both are asked for; without
 * one, options must hold a difficulty range. Both runs share the seed, 1 by default, and the
 * assets folder.
 */
#include "bot/BotTools.h"

#include "bot/DifficultyReport.h"
#include "bot/Soak.h"
#include "platform/desktop/DesktopPaths.h"

namespace Trelvik::Pindrift {

int RunBotTool(const Options& options, const std::filesystem::path& folder, const std::optional<std::string>& levelData) {
    const std::filesystem::path assets = Platform::Desktop::FindAssetsFolder("pindrift");
    const std::uint64_t seed = options.seed.value_or(1);
    if (options.soak) return RunSoak({*options.soak, seed, folder, assets});
    ReportSetup report;
    report.range = *options.difficultyReport;
    report.measure.seed = seed;
    report.measure.assets = assets;
    report.measure.levelData = levelData;
    report.out = folder;
    return RunDifficultyReport(report);
}

}  // namespace Trelvik::Pindrift
