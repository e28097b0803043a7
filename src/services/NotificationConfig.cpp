/*
 * Copies the reminder strings into session values that own their text; the built flag lets the
 * repeated calls from SendNotification return without copying again.
 */
#include "services/NotificationConfig.h"

#include "text/R3.h"

namespace Trelvik::Plus {

void NotificationConfig::Build() {
    if (built) return;
    built = true;
    NoticeTitle = std::string(Pindrift::R3::strings::NoticeTitle);
    lift_full = std::string(Pindrift::R3::strings::Notice01);
    next_day_text = std::string(Pindrift::R3::strings::Notice02);
    day3_text = std::string(Pindrift::R3::strings::Notice03);
    day7_text = std::string(Pindrift::R3::strings::Notice04);
}

}  // namespace Trelvik::Plus
