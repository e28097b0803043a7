// The language screen's manager and buttons: the start-up choice, choosing, showing and hiding.
#include "text/TransManager.h"

#include <gtest/gtest.h>

#include "core/InputTouch.h"
#include "flow/CanvasManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "support/LocaleScope.h"
#include "support/LogCapture.h"
#include "text/Flag.h"

namespace {

using Trelvik::Pindrift::Flag;
using Trelvik::Pindrift::Language;
using Trelvik::Pindrift::TransManager;

// Stands in for the system services with one answer that matters, the locale given at
// construction; the other answers are constants.
class DeviceWithLocale : public Platform::SystemServices {
public:
    explicit DeviceWithLocale(std::string locale) : locale_(std::move(locale)) {}
    bool SetClipboardText(const std::string&) override { return true; }
    bool OpenUrl(const std::string&) override { return false; }
    std::string PreferredLocale() const override { return locale_; }
    std::string MachineId() const override { return "test"; }

private:
    std::string locale_;
};

// A scene with the language panel (buttons for English, French and ChineseTW) on a device set to
// a locale, the preferences store holding what the test stores before loading.
struct LanguageScene {
    // Members are built in this order and destroyed in reverse, so the store and the localisation
    // service are current before the engine exists and until after it is gone. The texts come from
    // the game's own assets, which is why the tests expect the real translations.
    TestSupport::LocaleScope scope{Platform::Localization::FolderSource(PINDRIFT_ASSETS_DIR "/text")};
    DeviceWithLocale device;
    Platform::Engine engine{Platform::EngineConfig{}, nullptr, nullptr};
    TransManager* trans = nullptr;

    // The engine is handed the address of the member, and device is declared before engine, so it
    // outlives it. The services are in place before Load, where the start-up choice is made.
    explicit LanguageScene(std::string locale) : device(std::move(locale)) { engine.SetServices(&device); }

    // Separate from the constructor so that a test can store a preference first. The start-up
    // choice is already made when this returns: tests check it without running a frame.
    void Load() {
        engine.LoadScene([&](Platform::Engine& e) {
            Platform::Object& manager = e.CreateObject("TransManager");
            trans = &manager.AddComponent<TransManager>();
            Platform::Object& panel = e.CreateObject("TransUI", &manager);
            Platform::Object& list = e.CreateObject("TransList", &panel);
            for (Language l : {Language::English, Language::French, Language::ChineseTW}) {
                // The object's name is the language's name, which is how tests find a button with
                // FindChild.
                Platform::Object& button = e.CreateObject(std::string(Trelvik::Pindrift::LanguageName(l)), &list);
                button.AddComponent<Platform::UiRect>();
                button.AddComponent<Platform::UiButton>();
                button.AddComponent<Flag>().language = l;
            }
            // The panel starts hidden, so the buttons do not run until UIShow.
            panel.SetActive(false);
            trans->TransUI = &panel;
            trans->TransList = &list;
        });
    }
    // The fallback tells a missing key from a stored "null" or any language name.
    std::string Stored() { return scope.Store().GetString("userlanguage", "(absent)"); }
    // One text that differs between the languages tested serves as the probe for which language is
    // selected.
    std::string Close() { return scope.Service().Lookup("BtnClose").value_or("(nothing)"); }
};

TEST(TransManager, StartUpTakesTheStoredChoiceOrTheDevicesLanguageWhenItHasAButton) {
    struct Case {
        const char* stored;  // nullptr: nothing stored yet
        const char* locale;
        const char* close;   // BtnClose in the language selected
        // The preference after loading. A fallback is stored too: with nothing stored on uk_UA,
        // English is selected and "English" is written.
        const char* storedAfter;
    };
    const Case cases[] = {
        {nullptr, "fr_FR", "Fermer", "French"},
        {nullptr, "uk_UA", "Close", "English"},        // a language without a button
        {nullptr, "de_DE", "Close", "English"},        // a game language without a button here
        {nullptr, "zh_TW", "\u95dc\u9589", "ChineseTW"},
        {nullptr, "C", "Close", "English"},
        {"null", "fr_FR", "Fermer", "French"},         // the marker of nothing chosen
        {"french", "uk_UA", "Fermer", "french"},       // case ignored, stored back unchanged
        {"German", "fr_FR", "Schlie\u00dfen", "German"},  // a stored name needs no button
        {"NULL", "fr_FR", "Close", "NULL"},            // only "null" exactly is the marker
        {"Klingon", "fr_FR", "Close", "Klingon"},      // no language: nothing changes or is stored
    };
    // Each case gets a new scene and so a new scratch folder; nothing stored by one case reaches
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(nothing)") + " on " + c.locale);
        LanguageScene scene(c.locale);
        if (c.stored) scene.scope.Store().SetString("userlanguage", c.stored);
        scene.Load();
        EXPECT_EQ(scene.Close(), c.close);
        EXPECT_EQ(scene.Stored(), c.storedAfter);
    }
}

TEST(TransManager, StartUpLogsTheStoredValueAndTheChange) {
    LanguageScene scene("fr_FR");
    TestSupport::LogCapture log;
    scene.Load();
    // The key is absent here, yet the value logged is "null", the same marker the table above
    // treats as nothing chosen.
    EXPECT_NE(log.LineWith("userlanguage null"), "");
    EXPECT_NE(log.LineWith("changelanguage French"), "");
}

TEST(TransManager, ChangelanguageIgnoresCaseAndANameOfNoLanguageChangesAndStoresNothing) {
    LanguageScene scene("C");
    scene.Load();
    // Capturing starts after Load, so the start-up's own change is not among the lines.
    TestSupport::LogCapture log;
    scene.trans->Changelanguage("cHINESEtw");
    EXPECT_EQ(scene.Close(), "\u95dc\u9589");
    // The name is stored as it was passed in, not in the language's own spelling.
    EXPECT_EQ(scene.Stored(), "cHINESEtw");
    EXPECT_NE(log.LineWith("changelanguage cHINESEtw"), "");
    // Emptied so that the last check covers the refused name alone.
    log.Clear();
    scene.trans->Changelanguage("Elvish");
    EXPECT_EQ(scene.Close(), "\u95dc\u9589");
    EXPECT_EQ(scene.Stored(), "cHINESEtw");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TransManager, AFlagButtonSelectsItsLanguageStoresItsOwnNameAndMayMoveOn) {
    LanguageScene scene("C");
    Platform::Tweens tweens;
    // Made current before the scene loads and cleared at the end, since the current pointer must
    // not outlast this local.
    Platform::Tweens::SetCurrent(&tweens);
    scene.Load();
    scene.trans->UIShow();
    scene.engine.Frame();  // the buttons' first run attaches their listeners
    Platform::Object* french = scene.trans->TransList->FindChild("French");
    ASSERT_TRUE(french);
    french->GetComponent<Platform::UiButton>()->Click();
    EXPECT_EQ(scene.Close(), "Fermer");
    EXPECT_EQ(scene.Stored(), "French");

    int moved = 0;
    // Set after the first click, so only the second one, on the button with loadNextLevel on, can
    // move on.
    scene.scope.Service().SetNextScene([&] { ++moved; }, 0);
    Platform::Object* chinese = scene.trans->TransList->FindChild("ChineseTW");
    chinese->GetComponent<Flag>()->loadNextLevel = true;
    chinese->GetComponent<Platform::UiButton>()->Click();
    // No engine frame runs here, so the tweens are stepped by hand before the count is checked.
    tweens.Update(0, 0.01f);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(scene.Stored(), "ChineseTW");
    Platform::Tweens::SetCurrent(nullptr);
}

TEST(TransManager, ThePanelBlocksTapsOnTheBoardWhileItShows) {
    LanguageScene scene("C");
    scene.Load();
    Platform::Object* mainUI = nullptr;
    // The earlier Load left "English" stored, so this start-up has a stored name to go by, which
    // needs no button; TransList stays unset. The trans pointer is moved to the new scene's
    // manager.
    scene.engine.LoadScene([&](Platform::Engine& e) {
        // The same panel, now opened from the main screen.
        Platform::Object& manager = e.CreateObject("TransManager");
        scene.trans = &manager.AddComponent<TransManager>();
        scene.trans->TransUI = &e.CreateObject("TransUI", &manager);
        scene.trans->TransUI->SetActive(false);
        mainUI = &e.CreateObject("MainUI");
        e.CreateObject("CanvasManager").AddComponent<Trelvik::Pindrift::CanvasManager>().MainUI = mainUI;
        e.CreateObject("InputTouch").AddComponent<Trelvik::Pindrift::InputTouch>();
    });
    int taps = 0;
    // The address of taps is the key that Unsubscribe takes below; the handler refers to locals,
    // so it has to be removed before the test ends.
    Trelvik::Pindrift::InputTouch::OnTouchScreen->Subscribe(&taps, [&](Platform::Vec2) { ++taps; });
    // An injected tap takes effect in the next frame, so each call runs exactly one.
    const auto tap = [&] {
        Platform::FrameInput in;
        in.Tap({270, 480});
        scene.engine.InjectInput(in);
        scene.engine.Frame();
    };

    Trelvik::Pindrift::CanvasManager::Instance()->OpenTrans();
    EXPECT_FALSE(mainUI->ActiveSelf());
    EXPECT_TRUE(scene.trans->TransUI->ActiveSelf());
    EXPECT_TRUE(Trelvik::Pindrift::InputTouch::BLOCK_INPUT->Blocked());
    tap();
    EXPECT_EQ(taps, 0);

    scene.trans->UIHide();
    EXPECT_FALSE(scene.trans->TransUI->ActiveSelf());
    EXPECT_FALSE(Trelvik::Pindrift::InputTouch::BLOCK_INPUT->Blocked());
    tap();
    // One, not two: the tap made while the panel showed is dropped, not kept for later.
    EXPECT_EQ(taps, 1);
    Trelvik::Pindrift::InputTouch::OnTouchScreen->Unsubscribe(&taps);
}

}  // namespace
