/*
 * Checks how a folder of JSON files becomes a list of languages with their texts. The file
 * languages.json names the languages and their codes, and each code leads to a file such as
 * en.json. Damage is contained at the smallest level: a bad entry costs that entry, a bad file
 * costs its language, and only an unusable list leaves no data at all. Whatever is left out adds a
 * line to the problems, which the tests search by fragment.
 */
#include "platform/locale/TextTable.h"

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::WriteFile;

// Both fragments must occur in the same problem line, so a file name from one line cannot pair
// with a reason from another. The default second fragment is empty, and an empty string is found
// in every line.
bool HasProblem(const Platform::TextDataLoad& load, const std::string& part, const std::string& other = "") {
    for (const std::string& p : load.problems)
        if (p.find(part) != std::string::npos && p.find(other) != std::string::npos) return true;
    return false;
}

TEST(TextTable, AFolderLoadsInListOrderAndBadFilesOrEntriesAreLeftOutByName) {
    TestSupport::ScratchFolder folder;
    const fs::path f = folder.Path();
    WriteFile(f / "languages.json", R"([
        {"name": "English", "code": "en", "own": "English"},
        {"name": "French", "code": "fr", "own": "Fran\u00e7ais"},
        {"name": "German", "code": "de"},
        {"name": "Thai", "code": "th"},
        {"name": "Evil", "code": "../en"},
        {"name": "English", "code": "en"}
    ])");
    WriteFile(f / "en.json", R"({"Hello": "Hello", "Count": 3, "Level": "Level {0}"})");
    WriteFile(f / "fr.json", R"({"Hello": "Bonjour"})");
    WriteFile(f / "de.json", "{\n  \"Hello\": \"Hallo\"\n  \"Level\": \"Level {0}\"\n}\n");  // a missing comma
    // th.json is missing

    const Platform::TextDataLoad load = Platform::LoadTextFolder(f);
    ASSERT_TRUE(load.data);
    // Of six entries English and French remain. German does not parse, Thai has no file, the fifth
    // has a code that would lead out of the folder, and the last repeats English.
    ASSERT_EQ(load.data->languages.size(), 2u);
    const Platform::LanguageTexts& en = load.data->languages[0];
    EXPECT_EQ(en.language, (Platform::Language{"English", "en", "English"}));
    EXPECT_EQ(en.texts.size(), 2u);
    EXPECT_EQ(en.texts.at("Level"), "Level {0}");
    EXPECT_EQ(load.data->languages[1].language.ownName, "Fran\u00e7ais");
    EXPECT_EQ(load.data->languages[1].texts.at("Hello"), "Bonjour");

    EXPECT_TRUE(HasProblem(load, "en.json", "\"Count\" is not a text"));
    EXPECT_TRUE(HasProblem(load, "de.json", "line 3"));
    EXPECT_TRUE(HasProblem(load, "th.json", "cannot be read"));
    EXPECT_TRUE(HasProblem(load, "language 5", "\"code\""));
    EXPECT_TRUE(HasProblem(load, "\"English\" is listed twice"));
    EXPECT_EQ(load.problems.size(), 5u);
}

TEST(TextTable, WithoutAUsableLanguageListThereIsNoData) {
    TestSupport::ScratchFolder folder;
    EXPECT_FALSE(Platform::LoadTextFolder(folder.Path()).data);
    WriteFile(folder.Path() / "languages.json", R"({"name": "English"})");
    const Platform::TextDataLoad notAList = Platform::LoadTextFolder(folder.Path());
    EXPECT_FALSE(notAList.data);
    EXPECT_TRUE(HasProblem(notAList, "languages.json", "not a list"));
}

TEST(TextTable, ADamagedLanguageFileIsLeftOutAndTheOthersStillLoad) {
    struct Case {
        const char* what;
        std::string english;  // en.json; empty: a folder in its place
        const char* problem;
    };
    // The number exceeds the largest double, about 1.8e308. The file of brackets is never closed,
    // so it is also malformed, yet the depth must be what is reported: the limit has to stop the
    // parse before the end of the input.
    const Case cases[] = {
        {"a number too large for a double", R"({"Hello": "Hello", "Big": 1e999})", "number overflow"},
        {"a folder", "", "is a folder, not a file"},
        {"nesting no text data has", R"({"Hello": [[[[[[[[[[["deep"]]]]]]]]]]]})", "nested deeper than 8 levels"},
        {"a file of nothing but brackets", std::string(100000, '['), "nested deeper than 8 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ScratchFolder folder;
        const fs::path f = folder.Path();
        WriteFile(f / "languages.json", R"([{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}])");
        WriteFile(f / "fr.json", R"({"Hello": "Bonjour"})");
        if (c.english.empty()) {
            fs::create_directory(f / "en.json");
        } else {
            WriteFile(f / "en.json", c.english);
        }
        const Platform::TextDataLoad load = Platform::LoadTextFolder(f);
        ASSERT_TRUE(load.data);
        ASSERT_EQ(load.data->languages.size(), 1u);
        EXPECT_EQ(load.data->languages[0].language.name, "French");
        EXPECT_TRUE(HasProblem(load, "en.json", c.problem)) << testing::PrintToString(load.problems);
    }
}

}  // namespace
