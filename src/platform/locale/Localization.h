#pragma once
// The localisation service: the registered languages with their keyed texts, the current
// language, plain and formatted lookups, changing the language (which refreshes every text label
// and raises LanguageChanged), and the move on to a configured next scene.
//
// The service sets itself up at its first use from its source. Whenever no language is current
// at a lookup it selects its default language: the one named by the preference
// "___DEFAULT_LANGUAGE_PREF___", "English" when that is absent. Each successful change stores the
// new language's name under "___APPLICATION_LANGUAGE___" (not flushed) and sets the UI's default
// text language to its code, so labels draw with the right font and direction.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/locale/TextTable.h"

namespace Platform {

class TextLabel;

class Localization {
public:
    using Source = std::function<TextDataLoad()>;

    static constexpr const char* kApplicationLanguagePref = "___APPLICATION_LANGUAGE___";
    static constexpr const char* kDefaultLanguagePref = "___DEFAULT_LANGUAGE_PREF___";
    static constexpr const char* kFallbackDefault = "English";

    explicit Localization(Source source = {});
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // The service the game uses, set by the session; asking before that stops the process with
    // a log line.
    static Localization& Current();
    static void SetCurrent(Localization* service);
    // Reads a text folder (see TextTable.h) at set-up.
    static Source FolderSource(std::filesystem::path folder);

    // Loads the data at the first call and, when no language is current, selects the default.
    // False when there is no data or no registered language (logged once).
    bool SetUp();
    // True from the first successful language change on.
    bool Initialised() const { return initialised_; }
    // The registered languages in data order (sets the service up).
    const std::vector<Language>& Languages();
    // The current language; none before set-up and after a change to an unregistered one.
    const Language* CurrentLanguage() const;

    // The text of key in the current language; nothing when it has none (no fallback to another
    // language, no echo of the key).
    std::optional<std::string> Lookup(std::string_view key);
    // The text with "{0}", "{1}", ... replaced by the arguments ("{{" and "}}" stand for single
    // braces); nothing when the key has no text, its text is empty or cannot be formatted. A
    // placeholder with a number above 255 (an index, a width, a precision) cannot be formatted.
    std::optional<std::string> FormattedLookup(std::string_view key, const std::vector<std::string>& args);
    // The same text written into `out`, whose room is reused (a label that changes often allocates
    // nothing once grown); false with `out` empty where FormattedLookup answers nothing. At most
    // four arguments.
    bool FormatInto(std::string& out, std::string_view key, std::initializer_list<std::string_view> args);

    // Makes the registered language of that name (exact) current. A name that is not registered
    // leaves no language current, labels keep their texts, and the next lookup selects the
    // default again. False when nothing changed to a language.
    bool ChangeLanguage(std::string_view name);

    // Raised after each successful change, with the new language.
    Event<const Language&> LanguageChanged;

    // Where MoveToNextScene leads: open() runs delaySeconds (real time) after the request.
    void SetNextScene(std::function<void()> open, float delaySeconds);
    // Logs an error when no next scene is configured.
    void MoveToNextScene();

    // Text labels register once; each successful change refreshes every registered label.
    void Register(TextLabel& label);
    void Unregister(TextLabel& label);

private:
    bool Load();
    bool Change(std::string_view name);
    void SelectDefault();
    const LanguageTexts* Find(std::string_view name) const;

    Source source_;
    bool loaded_ = false;
    bool initialised_ = false;
    bool reportedNoData_ = false;
    std::vector<LanguageTexts> languages_;
    std::vector<Language> names_;
    const LanguageTexts* current_ = nullptr;
    std::vector<TextLabel*> labels_;
    std::function<void()> nextScene_;
    float nextSceneDelay_ = 0;
};

}  // namespace Platform
