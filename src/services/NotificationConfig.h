#pragma once
// The reminders' title and texts, in the language current the first time they are used in a
// session (a language changed later in the session reaches them at the next session), and the
// four delays the texts are written for.
#include <string>

#include "platform/engine/SessionValue.h"

namespace Trelvik::Plus {

class NotificationConfig {
public:
    static inline Platform::SessionValue<std::string> NoticeTitle;
    static constexpr int life_full_time = 4500;
    static inline Platform::SessionValue<std::string> lift_full;
    static constexpr int next_day_time = 86400;
    static inline Platform::SessionValue<std::string> next_day_text;
    static constexpr int day3_time = 259200;
    static inline Platform::SessionValue<std::string> day3_text;
    static constexpr int day7_time = 604800;
    static inline Platform::SessionValue<std::string> day7_text;

    // Looks the texts up once a session; later calls keep them.
    static void Build();

private:
    static inline Platform::SessionValue<bool> built{false};
};

}  // namespace Trelvik::Plus
