/*
 * Keeps the accessibility settings in the preferences store and holds no copy of its own, so a
 * getter sees whatever a setter last wrote. Each setter saves first and only then passes the
 * change on to what is live: the board's shapes, the camera's veil, the music or the effects. That
 * order counts, since ShapeMarks::Apply reads the setting back from the store.
 */
#include "flow/AccessSettings.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/ShapeMarks.h"
#include "flow/CalmCamera.h"
#include "flow/Constant.h"
#include "flow/Music.h"
#include "flow/Sound.h"
#include "platform/engine/Preferences.h"

namespace Trelvik::Pindrift {

using Platform::Preferences;

namespace {
void Store(const char* key, int value) {
    Preferences& prefs = Preferences::Current();
    prefs.SetInt(key, value);
    prefs.Save();
}

int Volume(const char* key) {
    return std::clamp(Preferences::Current().GetInt(key, AccessSettings::kFullVolume), 0, AccessSettings::kFullVolume);
}
}  // namespace

bool AccessSettings::ColourSafe() { return Preferences::Current().GetInt(Constant::COLOUR_SAFE, 0) != 0; }

void AccessSettings::SetColourSafe(bool on) {
    Store(Constant::COLOUR_SAFE, on ? 1 : 0);
    // The board on show changes too, not only the next one.
    if (GameManager* game = GameManager::Instance) ShapeMarks::Apply(*game);
}

bool AccessSettings::ReducedMotion() { return Preferences::Current().GetInt(Constant::REDUCED_MOTION, 0) != 0; }

void AccessSettings::SetReducedMotion(bool on) {
    // Stored before the veil is cleared: ending a fade can start the next camera move, which
    // chooses between slide and fade by the new value.
    Store(Constant::REDUCED_MOTION, on ? 1 : 0);
    CalmCamera::ClearVeil();
}

int AccessSettings::MusicVolume() { return Volume(Constant::MUSIC_VOLUME); }

// Stepping past an end is allowed: 110 is stored as 100, and the music gets a share of 1.
void AccessSettings::SetMusicVolume(int percent) {
    const int v = std::clamp(percent, 0, kFullVolume);
    Store(Constant::MUSIC_VOLUME, v);
    if (Music::instance) Music::instance->SetVolumeShare(Share(v));
}

int AccessSettings::EffectsVolume() { return Volume(Constant::EFFECTS_VOLUME); }

void AccessSettings::SetEffectsVolume(int percent) {
    const int v = std::clamp(percent, 0, kFullVolume);
    Store(Constant::EFFECTS_VOLUME, v);
    if (Sound::instance) Sound::instance->SetVolumeShare(Share(v));
}

}  // namespace Trelvik::Pindrift
