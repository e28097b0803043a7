/*
 * Hands out clip and voice numbers without playing anything, so callers can run unchanged where
 * there is no sound.
 */
#include "platform/desktop/SilentSoundDevice.h"

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/ClipLength.h"

namespace Platform::Desktop {

ClipId SilentSoundDevice::LoadClip(const std::string& path) {
    if (!std::ifstream(path, std::ios::binary)) {
        Log::Line("Sound: cannot load " + path + " (no such file)");
        return 0;
    }
    lengths_.push_back(ReadClipLength(path));
    // The size after the push is the number: the first clip is 1, leaving 0 to mean failure.
    return static_cast<ClipId>(lengths_.size());
}

double SilentSoundDevice::ClipLength(ClipId clip) const {
    return clip >= 1 && clip <= static_cast<ClipId>(lengths_.size()) ? lengths_[static_cast<std::size_t>(clip - 1)] : 0;
}

VoiceId SilentSoundDevice::Play(ClipId clip, bool, float) {
    return clip >= 1 && clip <= static_cast<ClipId>(lengths_.size()) ? ++lastVoice_ : 0;
}

}  // namespace Platform::Desktop
