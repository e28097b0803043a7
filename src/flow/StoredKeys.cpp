/*
 * Builds the table of preference keys and their types on the first call and returns the same table
 * after that. The mission names are generated first, since the table is filled from them. Both
 * lists are static, so the names and entries stay alive after the call even where something only
 * refers to them.
 */
#include "flow/StoredKeys.h"

#include <string>
#include <vector>

#include "flow/Constant.h"
#include "missions/MissionData.h"
#include "platform/locale/Localization.h"

namespace Trelvik::Pindrift {

Platform::StoredKeys StoredKeys() {
    using Type = Platform::StoredKey::Type;
    static const std::vector<std::string> missionKeys = [] {
        std::vector<std::string> names;
        // Gives one name per prefix and mission, made by MissionData::Key. With 3 missions that
        // would be 9 names; a new mission prefix has to be added here to be covered.
        for (const char* prefix : {Constant::MISSION_BALANCE, Constant::MISSION_LEVEL, Constant::MISSION_REWARD_LEVEL})
            for (int i = 0; i < MissionData::kMissions; ++i) names.push_back(MissionData::Key(prefix, i));
        return names;
    }();
    static const std::vector<Platform::StoredKey> table = [] {
        std::vector<Platform::StoredKey> keys = {
            {Constant::LAST_LEVEL_PLAYED, Type::Int},
            {Constant::LEVEL_UNLOCKED, Type::Int},
            {Constant::MUSIC, Type::Int},
            {Constant::SOUND, Type::Int},
            {Constant::COLOUR_SAFE, Type::Int},
            {Constant::REDUCED_MOTION, Type::Int},
            {Constant::MUSIC_VOLUME, Type::Int},
            {Constant::EFFECTS_VOLUME, Type::Int},
            {Constant::USER_LANGUAGE, Type::Text},
            {Constant::ADS_TIMES, Type::Int},
            {Constant::SHOW_RATE, Type::Int},
            {Constant::AUTO_SHOW_RATE, Type::Int},
            {Constant::IN_APP_RATE, Type::Int},
            {Constant::REMINDERS, Type::Int},
            // The localisation service's own.
            {Platform::Localization::kApplicationLanguagePref, Type::Text},
            {Platform::Localization::kDefaultLanguagePref, Type::Text},
        };
        // The generated names follow the fixed entries, and all of them hold integers.
        for (const std::string& name : missionKeys) keys.push_back({name, Type::Int});
        return keys;
    }();
    return table;
}

}  // namespace Trelvik::Pindrift
