// The game scene's language screen and the main screen's labels, driven by taps.
#include "app/LanguageScreen.h"

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "core/InputTouch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/TextTable.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/DiskPreferences.h"
#include "support/ScratchFolder.h"
#include "text/Flag.h"
#include "text/Language.h"
#include "text/TransManager.h"

namespace {

using Platform::Object;
using Trelvik::Pindrift::TransManager;

// Each test gets its own folder, preferences, session and loaded scene. The members depend on
// declaration order: the store opens in the folder, the session uses the store, and the engine
// reference points into the session. Reordering them would use a member before it is built.
class LanguageScreen : public ::testing::Test {
protected:
    TestSupport::ScratchFolder folder;
    TestSupport::DiskPreferences store{folder.Path()};
    Trelvik::Pindrift::GameSession session{store, Platform::EngineConfig{540, 960, 1}, PINDRIFT_ASSETS_DIR};
    Platform::Engine& engine = session.GetEngine();

    void SetUp() override {
        // The scene is loaded and one frame run before the test body, since the tests look objects
        // up and tap them straight away.
        session.LoadGameScene(nullptr);
        engine.Frame();
    }
    // Throws instead of returning null, so a missing or inactive object fails the test with its
    // name in the message, and callers can use the reference unchecked.
    Object& Named(const std::string& name) {
        Object* o = engine.Find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    // The component is not checked for null, so the name must belong to an object that carries a
    // UiText itself, not on a child.
    std::string TextOf(const std::string& name) { return Named(name).GetComponent<Platform::UiText>()->text; }
    // Goes through the engine's input at the centre of the object's rectangle rather than calling
    // a handler, then runs one frame, so the tap's effects can be checked as soon as this returns.
    void Tap(const std::string& name) {
        Platform::FrameInput in;
        in.Tap(Named(name).GetComponent<Platform::UiRect>()->GetScreenRect().Center());
        engine.InjectInput(in);
        engine.Frame();
    }
    bool Shows(const std::string& name) { return engine.Find(name) != nullptr; }
};

TEST_F(LanguageScreen, OneButtonPerLanguageEachInItsOwnScriptInValueOrder) {
    Tap("LanguageButton");
    // The text folder is read again here, so the expected captions and codes come from the data
    // and not from the screen under test.
    const Platform::TextDataLoad data = Platform::LoadTextFolder(PINDRIFT_ASSETS_DIR "/text");
    ASSERT_TRUE(data.data);
    const auto& buttons = Named("TransList").Children();
    // Must be an ASSERT: the loop uses the button's index to read kLanguageNames too.
    ASSERT_EQ(buttons.size(), Trelvik::Pindrift::kLanguageNames.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Platform::Language& language = data.data->languages[i].language;
        SCOPED_TRACE(language.name);
        EXPECT_EQ(buttons[i]->name, Trelvik::Pindrift::kLanguageNames[i]);
        // The flag's language value has to equal the button's position, so the third button must
        // hold value 2.
        EXPECT_EQ(static_cast<std::size_t>(buttons[i]->GetComponent<Trelvik::Pindrift::Flag>()->language), i);
        // The caption is taken as the button's first child, so putting another child ahead of it
        // breaks this lookup.
        const auto* caption = buttons[i]->Children().front()->GetComponent<Platform::UiText>();
        EXPECT_EQ(caption->text, language.ownName);
        EXPECT_EQ(caption->language, language.code) << "a button speaks its own language";
    }
    EXPECT_EQ(TransManager::instance->BtnTamil, Named("TransList").FindChild("Tamil"));
}

TEST_F(LanguageScreen, ChoosingALanguageRelabelsEverythingAndClosingReturnsToTheMainScreen) {
    EXPECT_EQ(TextOf("Title"), "Pindrift");
    EXPECT_EQ(TextOf("PlayLabel"), "Play");
    EXPECT_EQ(TextOf("LanguageLabel"), "Language");

    Tap("LanguageButton");
    EXPECT_FALSE(Shows("MainUI"));
    EXPECT_TRUE(Shows("TransUI"));
    EXPECT_TRUE(Trelvik::Pindrift::InputTouch::BLOCK_INPUT->Blocked());
    EXPECT_EQ(TextOf("TransTitle"), "Language");

    Tap("Arabic");
    EXPECT_EQ(TextOf("TransTitle"), "\u0627\u0644\u0644\u063a\u0629");
    EXPECT_EQ(TextOf("TransCloseLabel"), "\u0625\u063a\u0644\u0627\u0642");
    // The choice is kept in two forms: the text system holds the code, "ar", while the preferences
    // hold the name, "Arabic".
    EXPECT_EQ(Platform::UiText::DefaultLanguage(), "ar");
    EXPECT_EQ(store.GetString("userlanguage"), "Arabic");
    // A button's caption stays in its own language while the title and close label around it
    // change.
    EXPECT_EQ(Named("English").Children().front()->GetComponent<Platform::UiText>()->text, "English");

    Tap("TransClose");
    EXPECT_FALSE(Shows("TransUI"));
    EXPECT_TRUE(Shows("MainUI")) << "opened from the main screen, closing goes back to it";
    EXPECT_TRUE(Trelvik::Pindrift::InputTouch::BLOCK_INPUT->Blocked()) << "the main screen blocks the board";
    EXPECT_EQ(TextOf("PlayLabel"), "\u0627\u0644\u0639\u0628");
    EXPECT_EQ(TextOf("Title"), "Pindrift");
}

// The language in use stands out: the accent face and a check mark, which is never mirrored.
TEST_F(LanguageScreen, TheLanguageInUseIsMarkedWithACheckThatKeepsItsShapeRightToLeft) {
    Tap("LanguageButton");
    // Collects the buttons whose "Chosen" object is active, such as "ArabicChosen" for "Arabic".
    // Comparing the whole list shows both that the new choice is marked and that the old mark is
    // gone.
    const auto marked = [&] {
        std::vector<std::string> names;
        for (Object* button : Named("TransList").Children())
            if (engine.Find(button->name + "Chosen")) names.push_back(button->name);
        return names;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"English"});
    Tap("Arabic");
    EXPECT_EQ(marked(), std::vector<std::string>{"Arabic"});
    Object& check = Named("ArabicCheck");
    // Checked first because an unmirrored check mark proves something only when the button around
    // it is mirrored.
    EXPECT_TRUE(Named("Arabic").GetComponent<Platform::UiRect>()->Mirrored()) << "the panel is right to left";
    for (Object* part : check.Children()) EXPECT_FALSE(part->GetComponent<Platform::UiRect>()->Mirrored());
    const auto* caption = Named("Arabic").Children().front()->GetComponent<Platform::UiText>();
    const auto* other = Named("English").Children().front()->GetComponent<Platform::UiText>();
    EXPECT_NE(caption->color, other->color) << "its caption is inked for the accent face";
}

TEST_F(LanguageScreen, TheCommandLinesChoiceActsLikeAButton) {
    // No tap and no frame follow, so the stored name and the labels must have changed by the time
    // the call returns. The name is stored as given, "thai" in lower case.
    Trelvik::Pindrift::ChooseLanguage("thai");
    EXPECT_EQ(store.GetString("userlanguage"), "thai");
    EXPECT_EQ(TextOf("PlayLabel"), "\u0e40\u0e25\u0e48\u0e19");
    EXPECT_EQ(Platform::UiText::DefaultLanguage(), "th");
    // The level label is formatted, not a keyed text: it follows the choice too.
    EXPECT_NE(TextOf("GameUILevelTxt").find("\u0e14\u0e48\u0e32\u0e19"), std::string::npos) << TextOf("GameUILevelTxt");
}

TEST(LangOption, TakesALanguageNameInAnyCaseAndRejectsOthersListingTheNames) {
    using Trelvik::Pindrift::ParseCommandLine;
    // Both spellings of the option are covered, a separate argument and one joined by "=". The
    // name comes back as typed: "chineseTW" is accepted although the list spells it "ChineseTW".
    EXPECT_EQ(ParseCommandLine({"--lang", "chineseTW"}).options.language, "chineseTW");
    EXPECT_EQ(ParseCommandLine({"--lang=Thai"}).options.language, "Thai");
    const auto bad = ParseCommandLine({"--lang", "Klingon"});
    EXPECT_EQ(bad.exitCode, Trelvik::Pindrift::kExitBadUsage);
    // Only the start of the list is matched here and a later pair of names below, so the names
    // between them are not pinned.
    EXPECT_TRUE(bad.error.starts_with("pindrift: --lang: 'Klingon' is not one of English, French,")) << bad.error;
    EXPECT_NE(bad.error.find("Arabic, ChineseTW"), std::string::npos) << bad.error;
}

}  // namespace
