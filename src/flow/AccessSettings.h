#pragma once
// The accessibility settings as the preferences keep them: the colour-blind-safe shapes, reduced
// motion, and the music and effects volumes. Setting one saves it and applies it at once.
namespace Trelvik::Pindrift {

class AccessSettings {
public:
    static constexpr int kFullVolume = 100;
    static constexpr int kVolumeStep = 10;

    static bool ColourSafe();
    static void SetColourSafe(bool on);
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    // Percentages from 0 to kFullVolume; a stored value out of range is read clamped.
    static int MusicVolume();
    static void SetMusicVolume(int percent);
    static int EffectsVolume();
    static void SetEffectsVolume(int percent);
    // A percentage as a share of the full volume, 0 to 1.
    static float Share(int percent) { return static_cast<float>(percent) / kFullVolume; }
};

}  // namespace Trelvik::Pindrift
