#pragma once
// The bot's command-line runs: --difficulty-report and --soak.
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace Trelvik::Pindrift {

// Runs the report or the soak that options ask for; answers the exit status.
int RunBotTool(const Options& options, const std::filesystem::path& folder, const std::optional<std::string>& levelData);

}  // namespace Trelvik::Pindrift
