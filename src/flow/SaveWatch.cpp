/*
 * Compares the save state with that of the previous frame, so a run of failed saves raises one
 * notice instead of one per frame.
 */
#include "flow/SaveWatch.h"

#include "flow/Notice.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "text/R3.h"

namespace Trelvik::Pindrift {

void SaveWatch::OnFrame() {
    const bool failed = Platform::Preferences::Current().LastSaveFailed();
    if (failed && !failed_ && Notice::Instance)
        Notice::Instance->Show(
            Platform::Localization::Current().Lookup(R3::strings::TxtSaveFailed.Key()).value_or(""));
    failed_ = failed;
}

}  // namespace Trelvik::Pindrift
