#pragma once
// A preferences store on a scratch folder and a localisation service with texts given in the
// test (or read from a source), both current for the test's length: a session of its own.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Preferences.h"
#include "platform/engine/SessionValue.h"
#include "platform/locale/Localization.h"
#include "platform/ui/UiText.h"
#include "support/DiskPreferences.h"
#include "support/ScratchFolder.h"

namespace TestSupport {

inline Platform::LanguageTexts Texts(std::string name, std::string code,
                                     std::vector<std::pair<std::string, std::string>> texts) {
    Platform::LanguageTexts language{{name, std::move(code), name}, {}};
    for (auto& [key, text] : texts) language.texts.emplace(std::move(key), std::move(text));
    return language;
}

class LocaleScope {
public:
    explicit LocaleScope(std::vector<Platform::LanguageTexts> languages)
        : LocaleScope(Platform::Localization::Source([languages = std::move(languages)] {
              return Platform::TextDataLoad{Platform::TextData{languages}, {}};
          })) {}
    explicit LocaleScope(Platform::Localization::Source source) : store_(folder_.Path()), service_(std::move(source)) {
        Platform::Preferences::SetCurrent(&store_);
        Platform::Localization::SetCurrent(&service_);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    DiskPreferences& Store() { return store_; }
    Platform::Localization& Service() { return service_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    Platform::SessionScope session_;
    ScratchFolder folder_;
    DiskPreferences store_;
    Platform::Localization service_;
};

// English, French and Arabic with a few texts; French lacks "OnlyEnglish".
inline std::vector<Platform::LanguageTexts> SmallTable() {
    return {
        Texts("English", "en", {{"Hello", "Hello"}, {"TxtLevelNum", "Level {0}"}, {"OnlyEnglish", "Only here"}}),
        Texts("French", "fr", {{"Hello", "Bonjour"}, {"TxtLevelNum", "Niveau {0}"}}),
        Texts("Arabic", "ar", {{"Hello", "\u0645\u0631\u062d\u0628\u0627"}, {"TxtLevelNum", ""}}),
    };
}

}  // namespace TestSupport
