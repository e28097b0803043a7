#pragma once
// The game's run from start to quit, once the command line is parsed.
#include "app/CommandLine.h"

namespace Trelvik::Pindrift {

// Opens the data folder and its preferences, runs the game, saves on the way out. Answers the
// process's exit status: 0; 1 when the preferences could not be saved, no window could be
// opened or there is no home folder for the data folder; 2 for a bad script or level data.
int Run(const Options& options);

// Prints the level table (--dump-levels) on standard output, nothing else.
int DumpLevelTable();

}  // namespace Trelvik::Pindrift
