#pragma once
// Tells the player when progress cannot be saved (a full disk, a folder made read-only): players
// do not read the log, and one who plays on would lose the session at quit. The notice shows
// when saving starts to fail, and again if it fails anew after a save that worked.
#include "platform/engine/Component.h"

namespace Trelvik::Pindrift {

class SaveWatch : public Platform::ComponentOf<SaveWatch> {
public:
    void OnFrame() override;

private:
    bool failed_ = false;
};

}  // namespace Trelvik::Pindrift
