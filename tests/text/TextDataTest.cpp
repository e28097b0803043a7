// The game's text data: every language of the game with every key, placeholders intact.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/locale/TextTable.h"
#include "support/LocaleScope.h"
#include "text/Language.h"
#include "text/R3.h"

namespace {

const char* const kTextFolder = PINDRIFT_ASSETS_DIR "/text";

// Being a set, the result ignores order and repeats, which suits the comparison with the keys
// found in the data.
std::set<std::string> Split(const std::string& names) {
    std::set<std::string> out;
    std::stringstream in(names);
    for (std::string name; std::getline(in, name, ',');) out.insert(name);
    return out;
}

// The numbered placeholders of a text, with their counts ("{{0}}" is a literal, not one).
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    // Doubled braces go first, so "{{0}} of {1}" becomes "0 of {1}" and just {1} is counted.
    const std::string plain = std::regex_replace(text, std::regex(R"(\{\{|\}\})"), "");
    const std::regex placeholder(R"(\{[0-9]+\})");
    // The iterator refers to both the string and the regex, so both are named locals that outlive
    // the loop.
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(TextData, EveryLanguageOfTheGameHasEveryKeyWithItsPlaceholders) {
    const Platform::TextDataLoad load = Platform::LoadTextFolder(kTextFolder);
    ASSERT_TRUE(load.data);
    // The message is evaluated only when the check fails, so front() is reached only with a
    // problem in the list.
    EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    const auto& languages = load.data->languages;
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(languages.size(), Trelvik::Pindrift::kLanguageNames.size());

    const std::set<std::string> keys = Split(Trelvik::Pindrift::R3::strings::Names);
    const auto& english = languages.front().texts;
    std::set<std::string> codes;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const Platform::LanguageTexts& l = languages[i];
        SCOPED_TRACE(l.language.name);
        EXPECT_EQ(l.language.name, Trelvik::Pindrift::kLanguageNames[i]) << "the data lists the languages in value order";
        // insert reports false for a code already seen, so two languages sharing a code fail here.
        EXPECT_TRUE(codes.insert(l.language.code).second);
        EXPECT_FALSE(l.language.ownName.empty());
        std::set<std::string> have;
        for (const auto& [key, text] : l.texts) {
            have.insert(key);
            EXPECT_FALSE(text.empty()) << key;
            // Guards at(), which would throw for a key that the first language lacks; such a key
            // is still caught by the comparison with keys below.
            if (english.contains(key)) {
                EXPECT_EQ(Placeholders(text), Placeholders(english.at(key))) << key << ": " << text;
            }
        }
        // Equality works both ways: a key missing from the language fails, and so does one that
        // the generated header does not know.
        EXPECT_EQ(have, keys);
        EXPECT_EQ(l.texts.at("AppName"), "Pindrift");
    }
    // Shows that Placeholders does find something; if it found nothing, the comparisons above
    // would pass on empty sets.
    EXPECT_EQ(Placeholders(english.at("TxtLevelNum")), std::multiset<std::string>{"{0}"});
}

TEST(TextData, TheLevelTextFormatsInEveryLanguage) {
    TestSupport::LocaleScope scope(Platform::Localization::FolderSource(kTextFolder));
    for (std::string_view name : Trelvik::Pindrift::kLanguageNames) {
        ASSERT_TRUE(scope.Service().ChangeLanguage(name)) << name;
        const std::optional<std::string> level = scope.Service().FormattedLookup("TxtLevelNum", {"1207"});
        ASSERT_TRUE(level) << name;
        EXPECT_NE(level->find("1207"), std::string::npos) << name << ": " << *level;
        // A brace left over would mean a placeholder that formatting did not fill.
        EXPECT_EQ(level->find('{'), std::string::npos) << name << ": " << *level;
    }
}

TEST(TextData, KeyWrappersHoldTheirNameAndConvertToTheCurrentText) {
    using Trelvik::Pindrift::R3;
    TestSupport::LocaleScope scope(Platform::Localization::FolderSource(kTextFolder));
    EXPECT_EQ(R3::strings::TxtLanguage.Key(), "TxtLanguage");
    std::string text = R3::strings::BtnClose;
    EXPECT_EQ(text, "Close");
    ASSERT_TRUE(Trelvik::Pindrift::ChangeLanguage(Trelvik::Pindrift::Language::German));
    // The conversion looks the text up at that moment and yields a plain string, so it has to be
    // done again after the language changes.
    text = R3::strings::BtnClose;
    EXPECT_EQ(text, "Schlie\u00dfen");
    const std::string names = R3::strings::Names;
    EXPECT_TRUE(names.starts_with("AppName,BtnChose,")) << names;
    EXPECT_NE(names.find("Notice04,NoticeTitle,"), std::string::npos) << "ordinal order: digits before letters";
}

TEST(TextData, LanguageNamesParseBackExactlyOrIgnoringCase) {
    using Trelvik::Pindrift::Language;
    using Trelvik::Pindrift::LanguageFromName;
    EXPECT_EQ(LanguageFromName("ChineseTW", false), Language::ChineseTW);
    // The numbers themselves are pinned, so a change that shifts the enum's values shows up here.
    EXPECT_EQ(static_cast<int>(Language::ChineseTW), 33);
    EXPECT_EQ(static_cast<int>(Language::Arabic), 32);
    // Without ignoring case "french" is not "French", and an unknown name gives nullopt rather
    // than a default language.
    EXPECT_EQ(LanguageFromName("french", false), std::nullopt);
    EXPECT_EQ(LanguageFromName("fReNcH", true), Language::French);
    EXPECT_EQ(LanguageFromName("Ukrainian", true), std::nullopt);
    EXPECT_EQ(LanguageFromName("", true), std::nullopt);
    EXPECT_EQ(Trelvik::Pindrift::LanguageName(Language::Welsh), "Welsh");
}

}  // namespace
