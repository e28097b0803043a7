/*
 * Checks how text data gets from a folder on disk into memory, and how the quick reader of flat
 * string objects compares with a full JSON parser. The folder tests write languages.json and the
 * files its codes point to, call LoadTextFolder, then look at both halves of the result: the data
 * that survived and the problems that name what was left out. HasProblem searches those messages
 * by fragment, so their exact wording stays free. The last test uses no folder and feeds raw bytes
 * to ReadFlatTexts, with nlohmann's parser as the judge.
 */
#include "platform/locale/TextTable.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::WriteFile;

// Both fragments must occur in the same message, so a file name from one problem cannot pair with
// a reason from another. An empty `other` is found in every string and so adds no condition.
bool HasProblem(const Platform::TextDataLoad& load, const std::string& part, const std::string& other = "") {
    for (const std::string& p : load.problems)
        if (p.find(part) != std::string::npos && p.find(other) != std::string::npos) return true;
    return false;
}

TEST(TextTable, AFolderLoadsInListOrderAndBadFilesOrEntriesAreLeftOutByName) {
    TestSupport::ScratchFolder folder;
    const fs::path f = folder.Path();
    // Entries are numbered from 1 in the messages: the code with a path in it is "language 5", and
    // the sixth entry repeats the first.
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
    // Of six entries two remain: German and Thai fail at their files, the fifth at its code, the
    // sixth as a repeat. Stops here on failure because the checks below index the list.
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
    // The exact count also shows that a missing "own", as in the German and Thai entries, is not
    // reported.
    EXPECT_EQ(load.problems.size(), 5u);
}

TEST(TextTable, WithoutAUsableLanguageListThereIsNoData) {
    TestSupport::ScratchFolder folder;
    EXPECT_FALSE(Platform::LoadTextFolder(folder.Path()).data);
    // Valid JSON of the wrong shape, so the refusal comes from the list check and not from the
    // parser.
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
    // 1e999 is beyond a double's largest value, about 1.8e308. The brackets are never closed, yet
    // the expected message is about depth: the limit must strike before the end of the input does.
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

// The quick reader of language files answers exactly as a JSON document would for a flat object
// of strings, and declines everything else (which the full parser then reads).
TEST(TextTable, TheQuickReaderAgreesWithAJsonParserOrDeclines) {
    // The first eight are read, the rest declined. The "utf8" case holds the code points on either
    // side of the surrogates and the very last one, U+10FFFF; "big" is one past it. The two
    // strings with a length carry a zero byte that a plain literal would be cut at.
    const std::string cases[] = {
        R"({})",
        " \t\r\n{ \"a\" : \"b\" , \"c\":\"d\" } \n",
        R"({"Hello": "Bonjour", "Level": "Niveau {0}"})",
        R"({"esc": "q\" b\\ s\/ \b\f\n\r\t"})",
        R"({"u": "\u00e7\u4E2D\u0000\ud83d\ude00"})",
        "{\"utf8\": \"\xC3\xA7 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF \x7F\"}",
        R"({"dup": "first", "dup": "last"})",
        R"({"": ""})",
        // Declined: not a flat object of strings, or not JSON.
        R"({"n": 3})", R"({"o": {"x": "y"}})", R"(["a"])", R"("a")", R"({"a": "b",})", R"({"a" "b"})",
        R"({"a": "b"} x)", R"({"a": "b")", R"({"a": "b)", "{\"ctl\": \"\x01\"}", "{\"nl\": \"a\nb\"}",
        R"({"bad": "\x"})", R"({"hex": "\u12G4"})", R"({"short": "\u12"})", R"({"lone": "\udc00"})",
        R"({"high": "\ud800"})", R"({"high": "\ud800\u0041"})", "{\"over\": \"\xC0\xAF\"}",
        "{\"surr\": \"\xED\xA0\x80\"}", "{\"big\": \"\xF4\x90\x80\x80\"}", "{\"cut\": \"\xE4\xB8\"}",
        "{\"ff\": \"\xFF\"}", "{\"e0\": \"\xE0\x80\x80\"}", "{\"f0\": \"\xF0\x80\x80\x80\"}",
        "\xEF\xBB\xBF{\"bom\": \"x\"}", std::string("{\"a\": \"b\"}\0x", 12), std::string("{\"a\": \"\0\"}", 10), "", "{", "{\"a\": \"b\" /* c */}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Starts filled to prove that the reader empties the map, even when it declines.
        std::map<std::string, std::string, std::less<>> quick{{"stale", "entry"}};
        const bool read = Platform::ReadFlatTexts(text, quick);
        // With exceptions switched off, bad text gives a discarded value, which is not an object,
        // so `flat` starts out false.
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        bool flat = doc.is_object();
        std::map<std::string, std::string, std::less<>> full;
        for (const auto& [key, value] : doc.items()) {
            if (value.is_string()) {
                full.emplace(key, value.get<std::string>());
            } else {
                flat = false;
            }
        }
        // The parser skips a leading byte order mark but the quick reader declines it, the one
        // place where the two may differ.
        const bool markFirst = text.starts_with("\xEF\xBB\xBF");
        EXPECT_EQ(read, flat && !markFirst);
        EXPECT_EQ(quick, read ? full : decltype(quick){});
    }
}

}  // namespace
