#pragma once
// --difficulty-report: every level of a range measured by the bot in worker processes, one per
// core (sessions are one at a time in a process), then difficulty.tsv, difficulty.svg and, when
// rsvg-convert is there, difficulty.png in the output folder. Progress goes to standard error,
// the summary to standard output.
#include <filesystem>
#include <functional>
#include <vector>

#include "app/CommandLine.h"
#include "bot/LevelFigures.h"

namespace Trelvik::Pindrift {

struct ReportSetup {
    LevelRange range;
    MeasureSetup measure;       // its scratch folder is made under the output folder when empty
    std::filesystem::path out;
    int jobs = 0;               // 0: one per core this process may run on
};

int RunDifficultyReport(const ReportSetup& setup);

// Measures the levels in `jobs` worker processes; results in level order. onDone is called in
// this process as each level comes in.
std::vector<LevelFigures> MeasureLevels(const ReportSetup& setup, int jobs,
                                        const std::function<void(const LevelFigures&, int done)>& onDone);

// The cores this process may run on.
int UsableCores();

}  // namespace Trelvik::Pindrift
