#pragma once
// The difficulty report's plot (an SVG, drawn here) and its summary text.
#include <string>
#include <vector>

#include "bot/LevelFigures.h"

namespace Trelvik::Pindrift {

// Four panels against the level number: the share of moments a shot would pass, the longest wait
// for one, the bot's win rate and its time to win.
std::string DifficultyPlotSvg(const std::vector<LevelFigures>& levels);

// The hardest levels, the win rates, the unwinnable ones with why; seconds and cores of the run.
std::string ReportSummary(const std::vector<LevelFigures>& levels, double seconds, int cores);

}  // namespace Trelvik::Pindrift
