/*
 * Holds the session's current share service and implements the desktop one, which hands text to
 * the clipboard and has the engine save a screenshot under a key in storage.
 */
#include "platform/share/Share.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

namespace Platform {

namespace {
SessionValue<ShareService*> g_current;
}  // namespace

ShareService& ShareService::Current() {
    if (!g_current) Log::Fatal("ShareService::Current() with no service set: the session sets it");
    return *g_current;
}

// Stores only the pointer and nothing here deletes it, so the service must outlive its use through
// Current.
void ShareService::SetCurrent(ShareService* service) { g_current = service; }

bool DesktopShare::ShareText(const std::string& text) {
    SystemServices* services = engine_.GetServices();
    if (!services) {
        Log::Line("Share: this platform has no clipboard; the text is not shared");
        return false;
    }
    if (!services->SetClipboardText(text)) return false;  // the clipboard logged why
    Log::Line("Share: the text is on the clipboard");
    return true;
}

std::string DesktopShare::SharePicture(const Picture& /*picture*/) {
    // Named by frame, like screenshots: two shares never overwrite each other within a run.
    const std::string key = "share-" + std::to_string(engine_.GetTime().frameCount) + ".png";
    // This only asks for the picture, which is made from the next frame drawn; the returned path
    // can name a file not yet written.
    engine_.RequestScreenshot(key);
    const std::string where = storage_.Where(key);
    Log::Line("Share: the picture is written to " + where);
    return where;
}

}  // namespace Platform
