/*
 * Asks the engine for a picture named after the frame and reports the outcome in a notice.
 */
#include "app/Screenshot.h"

#include <string>

#include "flow/Notice.h"
#include "platform/engine/Engine.h"
#include "platform/locale/Localization.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

void TakeScreenshot(Platform::Engine& engine, std::uint64_t frame) {
    const std::string file = "screenshot-" + std::to_string(frame) + ".png";
    // The file name is captured by value, so the callback may outlive this call.
    engine.RequestScreenshot(file, [file](bool kept) {
        if (!Notice::Instance) return;
        Platform::Localization& texts = Platform::Localization::Current();
        // If the saved text is missing, the bare file name is shown instead.
        Notice::Instance->Show(kept ? texts.FormattedLookup(R3::strings::TxtScreenshotSaved.Key(), {file}).value_or(file)
                                    : texts.Lookup(R3::strings::TxtScreenshotNotSaved.Key()).value_or(""));
    });
}

}  // namespace Trelvik::Pindrift
