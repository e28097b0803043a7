// Every caption of every screen, in every language, on the smallest screen the game is laid out
// for: shrinking to fit its button never takes it below the style's smallest caption size.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/LanguageScreen.h"
#include "app/Style.h"
#include "flow/UnlockManager.h"
#include "missions/MissionManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "platform/sdl/HeadlessDisplay.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/DiskPreferences.h"
#include "support/ScratchFolder.h"
#include "text/R3.h"
#include "text/Language.h"

namespace {

TEST(Captions, NoneIsDrawnBelowTheSmallestCaptionSizeInAnyLanguageAt540x960) {
    for (std::string_view name : Trelvik::Pindrift::kLanguageNames) {
        SCOPED_TRACE(name);
        TestSupport::ScratchFolder folder;
        TestSupport::DiskPreferences store(folder.Path());
        // The longest targets show: the fifth, or mission 2's 30000.
        for (int i = 0; i < 6; ++i) store.SetInt("missionRLv" + std::to_string(i), i == 2 ? 2 : 4);
        Platform::Sdl::HeadlessDisplay display(540, 960);
        // A video is ready at once, so that its card shows too.
        Trelvik::Pindrift::GameSession session(store, Platform::EngineConfig{540, 960, 1}, PINDRIFT_ASSETS_DIR, &display,
                                               nullptr, {.ads = {.fill = 1, .loadSeconds = 0}, .review = {}, .windowedReminders = {}});
        Platform::Engine& e = session.GetEngine();
        session.LoadGameScene(nullptr);
        Trelvik::Pindrift::ChooseLanguage(std::string(name));
        e.Frame();
        Trelvik::Pindrift::UnlockManager::Instance->WatchRewardVedio();
        ASSERT_NE(e.Find("RewardedVideoCaption"), nullptr);
        // Every screen and every state of every button at once.
        for (const char* shown : {"LockBtn", "SettingUI", "SettingReplay", "SettingHome", "SettingSoundOff",
                                  "SettingRemindersOff", "SharedNote", "SoundOff", "MissionUI", "TransUI", "UnlockUI",
                                  "RateUI", "RateNever", "ReviewUI", "TapHint", "WinCaption", "NoticeFace", "AccessUI",
                                  "AccessColourSafeOn", "AccessMotionOn"}) {
            Platform::Object* o = nullptr;
            std::vector<Platform::UiRect*> rects;
            e.FindComponents(rects);
            for (Platform::UiRect* r : rects)
                for (Platform::Object* child : r->GetObject().Children())
                    if (child->name == shown) o = child;
            ASSERT_NE(o, nullptr) << shown;
            o->SetActive(true);
        }
        Trelvik::Pindrift::MissionManager::Instance->SetCell();
        // The notice with the longest line it says: where a screenshot of a long session went.
        e.Find("NoticeTxt")->GetComponent<Platform::UiText>()->text =
            Platform::Localization::Current()
                .FormattedLookup(Trelvik::Pindrift::R3::strings::TxtScreenshotSaved.Key(), {"screenshot-1234567.png"})
                .value_or("");
        e.Frame();

        std::vector<Platform::UiText*> texts;
        e.FindComponents(texts);
        int checked = 0;
        for (const Platform::UiText* t : texts) {
            if (!t->shrinkToFit || t->text.empty()) continue;
            ++checked;
            const float scale = t->GetObject().GetComponent<Platform::UiRect>()->Scale();
            EXPECT_GE(t->FittedFontPixels() / scale, Trelvik::Pindrift::Style::kMinCaption - 0.01f)
                << t->GetObject().name << ": " << t->text;
        }
        EXPECT_GT(checked, 60) << "the screens' captions were found";

        // The notice's other line: a save that failed.
        Platform::UiText& notice = *e.Find("NoticeTxt")->GetComponent<Platform::UiText>();
        notice.text = Platform::Localization::Current()
                          .Lookup(Trelvik::Pindrift::R3::strings::TxtSaveFailed.Key())
                          .value_or("");
        e.Frame();
        EXPECT_GE(notice.FittedFontPixels() / notice.GetObject().GetComponent<Platform::UiRect>()->Scale(),
                  Trelvik::Pindrift::Style::kMinCaption - 0.01f)
            << notice.text;
    }
}

}  // namespace
