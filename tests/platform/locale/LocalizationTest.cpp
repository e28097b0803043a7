/*
 * Checks that a localisation service picks a language, looks up and formats texts, and keeps
 * on-screen labels in step with it. The service starts with no language; the first lookup selects
 * one, and a change stores its name, sets the default language of text widgets and notifies
 * subscribers, which is how labels learn to refresh. Most tests build a fresh scope holding a
 * service and its preference store. Where a test installs the current preferences or tweens
 * itself, it has to reset them to null before the local object goes away.
 */
#include "platform/locale/Localization.h"

#include <gtest/gtest.h>


#include "platform/engine/Engine.h"
#include "platform/locale/TextLabel.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiText.h"
#include "support/LocaleScope.h"
#include "support/LogCapture.h"

namespace {

using Platform::Localization;
using TestSupport::LocaleScope;
using TestSupport::SmallTable;
using TestSupport::Texts;

// Gives "none" for a null current language, so a string comparison fails readably instead of
// dereferencing null. The pointer refers into the language's own name, so use it before the
// language can go away.
const char* CurrentName(Localization& l) { return l.CurrentLanguage() ? l.CurrentLanguage()->name.c_str() : "none"; }

TEST(Localization, TheFirstLookupSelectsTheDefaultLanguageFromItsPreferenceOrEnglish) {
    struct Case {
        const char* preference;  // nullptr: absent
        const char* current;
        const char* hello;
    };
    const Case cases[] = {
        {nullptr, "English", "Hello"},
        {"French", "French", "Bonjour"},
        // A default that names no registered language would leave every text empty.
        {"Klingon", "English", "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference ? c.preference : "absent");
        // A new scope for each case, because selection happens once per service and would
        // otherwise carry over from the previous case.
        LocaleScope scope(SmallTable());
        // Must come before the first lookup, which is when the preference is read.
        if (c.preference) scope.Store().SetString(Localization::kDefaultLanguagePref, c.preference);
        EXPECT_FALSE(scope.Service().Initialised());
        EXPECT_EQ(scope.Service().Lookup("Hello"), c.hello);
        EXPECT_STREQ(CurrentName(scope.Service()), c.current);
        EXPECT_TRUE(scope.Service().Initialised());
        // Selecting the default also stores the chosen name, so for "Klingon" the stored
        // application language is "English", not the name that was asked for.
        EXPECT_EQ(scope.Store().GetString(Localization::kApplicationLanguagePref), c.current);
    }
}

TEST(Localization, LookupIsExactPerLanguageWithoutFallbackOrEcho) {
    LocaleScope scope(SmallTable());
    Localization& l = scope.Service();
    EXPECT_EQ(l.Lookup("OnlyEnglish"), "Only here");
    EXPECT_EQ(l.Lookup("hello"), std::nullopt) << "keys are case-sensitive";
    ASSERT_TRUE(l.ChangeLanguage("French"));
    EXPECT_EQ(l.Lookup("Hello"), "Bonjour");
    EXPECT_EQ(l.Lookup("OnlyEnglish"), std::nullopt) << "no fallback to English";
    EXPECT_EQ(l.Lookup("NoSuchKey"), std::nullopt) << "no echo of the key";
}

TEST(Localization, FormattedLookupFillsNumberedPlaceholdersAndDoubledBraces) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        std::optional<std::string> result;
    };
    // Widths pass up to at least 255: "{0:>255}" with "7" gives 254 spaces and the digit. A
    // precision of 256 is refused, and so is a width taken from another argument, as "{0:{1}}"
    // would be 9999 wide. In the last row the doubled braces make the huge width plain text, so
    // only the final "{0}" is filled.
    const Case cases[] = {
        {"Level {0}", {"7"}, "Level 7"},
        {"No placeholder", {"7"}, "No placeholder"},
        {"{1} of {0} {{ok}}", {"a", "b"}, "b of a {ok}"},
        {"{0}{0}", {"12"}, "1212"},
        {"", {"7"}, std::nullopt},
        {"{3}", {"7"}, std::nullopt},   // an argument that is not there
        {"Level {0", {"7"}, std::nullopt},
        {"[{0:>4}]", {"7"}, "[   7]"},
        {"{0:>255}", {"7"}, std::string(254, ' ') + "7"},
        // What a translation may ask of the formatter is bounded: this one cost minutes and gigabytes.
        {"{0:>2000000000}", {"7"}, std::nullopt},
        {"{0:.256}", {"7"}, std::nullopt},
        {"{0:{1}}", {"7", "9999"}, std::nullopt},
        {"{{0:>2000000000}} {0}", {"7"}, "{0:>2000000000} 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LocaleScope scope({Texts("English", "en", {{"Key", c.text}})});
        TestSupport::LogCapture log;
        EXPECT_EQ(scope.Service().FormattedLookup("Key", c.args), c.result);
        // An empty text also gives nothing, but no log line is demanded for it; the log check is
        // for texts that exist and cannot be formatted.
        if (!c.result && *c.text) {
            EXPECT_NE(log.LineWith("\"Key\"", "cannot be formatted"), "");
        }
        EXPECT_EQ(scope.Service().FormattedLookup("Missing", c.args), std::nullopt);
    }
}

// Texts whose only fields are "{0}" are filled without the formatter; every text reads as the
// formatter writes it, and one it cannot write gives nothing.
TEST(Localization, FormatIntoWritesWhatTheFormatterWrites) {
    // The texts mix plain "{0}" fields with ones that need the formatter or are malformed. "{0}{0}
    // x {0}" with "7" gives "77 x 7".
    for (const char* text : {"Level {0}", "{0}", "{0}{0} x {0}", "No field", "Nivå {0} ü", "{0", "}", "{0}}", "{1}",
                             "{}", "{{0}}", "{0:>3}", "a {0} b {1}"}) {
        // The value "{x}" shows that braces inside an argument are copied as they are and not
        // parsed again. The second set also has an argument 1, so "a {0} b {1}" fails with the
        // first set and gives "a {x} b 8" with the second.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"7"}, std::vector<std::string>{"{x}", "8"}}) {
            SCOPED_TRACE(std::string(text) + " with " + args[0]);
            LocaleScope scope({Texts("English", "en", {{"Key", text}})});
            TestSupport::LogCapture log;
            const std::optional<std::string> expected = scope.Service().FormattedLookup("Key", args);
            // Starts non-empty so that the check below proves old content is replaced on success
            // and cleared on failure.
            std::string out = "left over";
            // The arguments are written as a braced list, whose length is fixed in the source,
            // hence one call for each size.
            const bool written = args.size() == 1 ? scope.Service().FormatInto(out, "Key", {args[0]})
                                                  : scope.Service().FormatInto(out, "Key", {args[0], args[1]});
            EXPECT_EQ(written, expected.has_value());
            EXPECT_EQ(out, expected.value_or(""));
        }
    }
}

TEST(Localization, AChangeStoresTheNameUnflushedSetsTheTextLanguageAndNotifies) {
    LocaleScope scope(SmallTable());
    Localization& l = scope.Service();
    std::vector<std::string> notified;
    l.LanguageChanged.Subscribe(&notified, [&](const Platform::Language& language) { notified.push_back(language.name); });

    // No lookup comes first, and the list below holds "Arabic" alone, so an explicit change does
    // not pass through the default language on its way.
    ASSERT_TRUE(l.ChangeLanguage("Arabic"));
    EXPECT_STREQ(CurrentName(l), "Arabic");
    EXPECT_EQ(Platform::UiText::DefaultLanguage(), "ar");
    EXPECT_EQ(scope.Store().GetString(Localization::kApplicationLanguagePref), "Arabic");
    // Lets any pending write finish first; otherwise the file could be absent merely because the
    // writer had not got to it.
    scope.Store().writer.Wait();
    EXPECT_FALSE(std::filesystem::exists(scope.Store().FilePath())) << "the change does not save the store";
    EXPECT_EQ(notified, std::vector<std::string>{"Arabic"});
    EXPECT_EQ(l.FormattedLookup("TxtLevelNum", {"7"}), std::nullopt) << "an empty level text gives nothing";
}

TEST(Localization, AnUnregisteredLanguageLeavesNoneCurrentUntilTheNextLookupReturnsToTheDefault) {
    LocaleScope scope(SmallTable());
    Localization& l = scope.Service();
    ASSERT_TRUE(l.ChangeLanguage("French"));
    int notified = 0;
    l.LanguageChanged.Subscribe(&notified, [&](const Platform::Language&) { ++notified; });
    TestSupport::LogCapture log;

    EXPECT_FALSE(l.ChangeLanguage("Ukrainian"));
    EXPECT_EQ(l.CurrentLanguage(), nullptr);
    EXPECT_NE(log.LineWith("\"Ukrainian\" is not a registered language"), "");
    EXPECT_EQ(notified, 0);
    // The failed change clears only the current language. The stored name and the widgets'
    // language still say French.
    EXPECT_EQ(scope.Store().GetString(Localization::kApplicationLanguagePref), "French");
    EXPECT_EQ(Platform::UiText::DefaultLanguage(), "fr");

    // The lookup goes back to the default, here English as no default is stored, and not to
    // French, which remains under the application language key. That return counts as the one
    // notification.
    EXPECT_EQ(l.Lookup("Hello"), "Hello");
    EXPECT_STREQ(CurrentName(l), "English");
    EXPECT_EQ(notified, 1);
}

TEST(Localization, WithoutDataChangesFailAndLookupsLogAndGiveNothing) {
    TestSupport::ScratchFolder folder;
    TestSupport::DiskPreferences store(folder.Path());
    // Installed by hand because no scope is used here; it is reset at the end, before the store is
    // destroyed.
    Platform::Preferences::SetCurrent(&store);
    TestSupport::LogCapture log;
    {
        Localization empty;  // no source at all
        EXPECT_FALSE(empty.ChangeLanguage("English"));
        EXPECT_EQ(empty.Lookup("Hello"), std::nullopt);
        EXPECT_FALSE(empty.Initialised());
        EXPECT_NE(log.LineWith("no texts to look up \"Hello\""), "");
    }
    {
        Localization broken(Localization::FolderSource(folder.Path() / "no such folder"));
        EXPECT_EQ(broken.FormattedLookup("TxtLevelNum", {"1"}), std::nullopt);
        EXPECT_NE(log.LineWith("languages.json", "cannot be read"), "");
    }
    // Neither the refused change nor the failed lookups may leave a language name behind.
    EXPECT_FALSE(store.HasKey(Localization::kApplicationLanguagePref));
    Platform::Preferences::SetCurrent(nullptr);
}

TEST(Localization, MovingToTheNextSceneNeedsOneConfiguredAndWaitsItsDelay) {
    LocaleScope scope(SmallTable());
    Platform::Tweens tweens;
    Platform::Tweens::SetCurrent(&tweens);
    TestSupport::LogCapture log;
    scope.Service().MoveToNextScene();
    EXPECT_NE(log.LineWith("no next scene"), "");

    int opened = 0;
    scope.Service().SetNextScene([&] { ++opened; }, 0.5f);
    scope.Service().MoveToNextScene();
    // The first argument stays 0, so only the second clock moves: 0.4 is short of the 0.5 delay,
    // and the next step brings it to 0.6.
    tweens.Update(0, 0.4f);
    EXPECT_EQ(opened, 0);
    tweens.Update(0, 0.2f);  // real time: a stopped game clock does not hold it up
    EXPECT_EQ(opened, 1);
    Platform::Tweens::SetCurrent(nullptr);
}

// Labels in a scene: one bound to a key, one to a key French lacks, one without a widget.
class TextLabelTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and the labels still have their
    // service when they go.
    LocaleScope scope{SmallTable()};
    Platform::Engine engine{Platform::EngineConfig{}, nullptr, nullptr};
    // These point at components and objects the engine owns. They are null until Load runs and
    // dangle once their object is freed.
    Platform::UiText* hello = nullptr;
    Platform::UiText* onlyEnglish = nullptr;
    Platform::Object* helloObject = nullptr;

    void Load() {
        engine.LoadScene([&](Platform::Engine& e) {
            helloObject = &e.CreateObject("Hello");
            hello = &helloObject->AddComponent<Platform::UiText>();
            helloObject->AddComponent<Platform::TextLabel>("Hello");
            Platform::Object& second = e.CreateObject("Second");
            onlyEnglish = &second.AddComponent<Platform::UiText>();
            // Gives the widget a text of its own, so the test can see the label overwrite it.
            onlyEnglish->text = "placeholder";
            second.AddComponent<Platform::TextLabel>("OnlyEnglish");
            e.CreateObject("Bare").AddComponent<Platform::TextLabel>("Hello");
        });
        engine.Frame();
    }
};

TEST_F(TextLabelTest, LabelsShowTheirKeyAndFollowEveryChange) {
    // Capturing starts before Load, since the message about the label without a widget is logged
    // while the scene loads or runs its first frame.
    TestSupport::LogCapture log;
    Load();
    EXPECT_EQ(hello->text, "Hello");
    EXPECT_EQ(onlyEnglish->text, "Only here");
    EXPECT_NE(log.LineWith("Bare", "no text widget"), "");

    ASSERT_TRUE(scope.Service().ChangeLanguage("French"));
    EXPECT_EQ(hello->text, "Bonjour");
    EXPECT_EQ(onlyEnglish->text, "") << "a key without text shows an empty text";

    EXPECT_FALSE(scope.Service().ChangeLanguage("Klingon"));
    EXPECT_EQ(hello->text, "Bonjour") << "a failed change leaves labels alone";
}

TEST_F(TextLabelTest, ADestroyedLabelIsNoLongerRefreshed) {
    Load();
    engine.Destroy(*helloObject);
    engine.Frame();  // freed now; a refresh would touch freed memory
    ASSERT_TRUE(scope.Service().ChangeLanguage("Arabic"));
    // This label showed "Only here" before, so the empty text proves the refresh ran and reached
    // the surviving label. The destroyed object's pointers must not be read here.
    EXPECT_EQ(onlyEnglish->text, "");
}

TEST(TextLabelService, LabelsOutlivingTheirServiceLetGoOfIt) {
    // Held by pointer so that the service can be destroyed while the engine and its label live on,
    // the reverse of the fixture's order.
    auto scope = std::make_unique<LocaleScope>(SmallTable());
    Platform::Engine engine{Platform::EngineConfig{}, nullptr, nullptr};
    Platform::UiText* text = nullptr;
    engine.LoadScene([&](Platform::Engine& e) {
        Platform::Object& o = e.CreateObject("Label");
        text = &o.AddComponent<Platform::UiText>();
        o.AddComponent<Platform::TextLabel>("Hello");
    });
    engine.Frame();
    EXPECT_EQ(text->text, "Hello");
    scope.reset();
    engine.Quit();  // the labels' destruction must not reach the service that is gone
}

}  // namespace
