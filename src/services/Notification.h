#pragma once
// Reminders while the player is away: the eight are scheduled when the app goes to the
// background or quits, and every pending one is cancelled at start and on return; scheduling
// replaces what is pending. The player can turn reminders off ("Reminders", on by default,
// remembered).
#include "platform/engine/Component.h"

namespace Trelvik::Plus {

class Notification : public Platform::ComponentOf<Notification> {
public:
    void OnFirstRun() override;
    void OnBackground(bool paused) override;
    void OnQuit() override;

    void SendNotification();
    void CleanNotification();

    // The settings panel's switch.
    static bool RemindersOn();
    static void SetRemindersOn(bool on);
};

}  // namespace Trelvik::Plus
