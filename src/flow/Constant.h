#pragma once
// Every key the game keeps in the preferences store, and the common transition duration. (The
// localisation service keeps two keys of its own, named in platform/locale/Localization.h.) The
// type each key keeps stands in flow/StoredKeys.cpp, which every load checks.

namespace Trelvik::Pindrift {

struct Constant {
    // Progress: the last level started, the highest level started.
    static constexpr const char* LAST_LEVEL_PLAYED = "LEVEL_PLAYED";
    static constexpr const char* LEVEL_UNLOCKED = "LEVEL";
    // The sound switch: "Music" is the master, "Sound" always follows it (1 on, 0 off).
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* SOUND = "Sound";
    // The accessibility settings, all off (0) by default; the volumes are percentages of the
    // full volume (100 by default), each under the sound switch.
    static constexpr const char* COLOUR_SAFE = "colourSafe";
    static constexpr const char* REDUCED_MOTION = "reducedMotion";
    static constexpr const char* MUSIC_VOLUME = "musicVolume";
    static constexpr const char* EFFECTS_VOLUME = "effectsVolume";
    // The language chosen on the language screen; "null" until one is.
    static constexpr const char* USER_LANGUAGE = "userlanguage";
    // Per mission i: its count, its completed tiers and its current target, under the prefix
    // followed by i ("missionNum0" ... "missionRLv5").
    static constexpr const char* MISSION_BALANCE = "missionNum";
    static constexpr const char* MISSION_LEVEL = "missionLv";
    static constexpr const char* MISSION_REWARD_LEVEL = "missionRLv";
    // The running number of earned video rewards, continued across runs.
    static constexpr const char* ADS_TIMES = "Adstimes";
    // The rate prompt: counted checks since the last prompt; 1 once the player declined for good
    // or opened the store page; 1 while the in-app review was last launched without error.
    static constexpr const char* SHOW_RATE = "ShowRate";
    static constexpr const char* AUTO_SHOW_RATE = "AutoShowRate";
    static constexpr const char* IN_APP_RATE = "InAppRate";
    // The reminders switch of the settings panel (1 on, the default; 0 off).
    static constexpr const char* REMINDERS = "Reminders";

    static constexpr float DELAY_TRANSITION = 0.3f;
};

}  // namespace Trelvik::Pindrift
