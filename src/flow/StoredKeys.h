#pragma once
// The one table of what the game keeps in the preferences store: every key with the type of its
// value. A load that finds one of them holding another type sets the file aside and uses the
// backup, so a hand-edited or damaged file never resets progress.
#include "platform/engine/Preferences.h"

namespace Trelvik::Pindrift {

Platform::StoredKeys StoredKeys();

}  // namespace Trelvik::Pindrift
