#pragma once
// The game in a browser page (the browser build's main() runs it).

namespace Trelvik::Pindrift {

// Opens the browser backends and the preferences in the browser's storage, loads the game and
// hands its frames to the page; returns at once, the page runs the game from then on. The page's
// address takes options as the command line does: ?lang=NAME, ?seed=N, ?profile (each phase's
// frame times in the log every ten seconds).
int RunInBrowser();

}  // namespace Trelvik::Pindrift
