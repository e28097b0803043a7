// The build step that writes text/R3.h from the text data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

struct Generated {
    // Stays apart from real exit codes: -1 means that the script did not end by exiting.
    int status = -1;
    std::string output;  // what the script printed
};

// Runs the script with CMake through the shell and collects both output streams in a log beside
// the header. The definitions stand before -P because CMake wants them there. Paths are wrapped in
// single quotes, so they may hold spaces but no single quote.
Generated Generate(const fs::path& textDir, const fs::path& header) {
    const fs::path log = header.parent_path() / "generate.log";
    const std::string command = "'" PINDRIFT_CMAKE "' -DTEXT_DIR='" + textDir.string() + "' -DOUTPUT='" +
                                header.string() + "' -P '" PINDRIFT_R3_SCRIPT "' >'" + log.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(log)};
}

// The order of the fields matters: text and header are built from scratch, which must exist first.
class R3Generator : public ::testing::Test {
protected:
    TestSupport::ScratchFolder scratch;
    fs::path text = scratch.Path() / "text";
    fs::path header = scratch.Path() / "R3.h";
    void SetUp() override {
        fs::create_directories(text);
        // Each language has a key the other lacks, Btn_A and NoticeTitle, so a script that read
        // just one file would be caught.
        WriteFile(text / "languages.json", R"([{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}])");
        WriteFile(text / "en.json", R"({"TxtB": "b", "Btn_A": "a", "Notice01": "n"})");
        WriteFile(text / "fr.json", R"({"TxtB": "b", "NoticeTitle": "t"})");
    }
};

TEST_F(R3Generator, EveryKeyOfAnyLanguageBecomesAnEntryInOrdinalOrder) {
    const Generated run = Generate(text, header);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string h = ReadFile(header);
    EXPECT_NE(h.find("static constexpr Platform::TextKey Btn_A{\"Btn_A\"};"), std::string::npos) << h;
    // TxtB is in both files but appears once. Ordinal order puts Notice01 before NoticeTitle, as
    // '0' is 0x30 and 'T' is 0x54.
    EXPECT_NE(h.find("Names = \"Btn_A,Notice01,NoticeTitle,TxtB\";"), std::string::npos) << h;
    EXPECT_LT(h.find("TextKey Notice01"), h.find("TextKey NoticeTitle"));
}

TEST_F(R3Generator, BadDataStopsTheBuildNamingTheFileAndKeepsTheOldHeader) {
    ASSERT_EQ(Generate(text, header).status, 0);
    const std::string good = ReadFile(header);
    struct Case {
        const char* file;
        const char* contents;
        const char* message;
    };
    const Case cases[] = {
        {"fr.json", "{\n  \"TxtB\": \"b\"\n  \"TxtC\": \"c\"\n}", "Line 3"},
        {"fr.json", R"({"Txt B": "b"})", "fr.json: the key \"Txt B\" cannot name"},
        {"fr.json", R"({"9Lives": "b"})", "the key \"9Lives\""},
        {"fr.json", R"({"Names": "b"})", "the key \"Names\""},
        {"fr.json", R"({"TxtB": 7})", "the value of \"TxtB\" is not a text"},
        {"fr.json", R"(["TxtB"])", "fr.json: not an object of texts"},
        {"languages.json", R"([{"name": "German", "code": "de"}])", "de.json: missing"},
        {"languages.json", R"([{"name": "Up", "code": "../en"}])", "language 1 needs a \"code\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        // Writes the good files again, so that the damage of the row before does not decide this
        // one.
        SetUp();
        WriteFile(text / c.file, c.contents);
        const Generated run = Generate(text, header);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(ReadFile(header), good);
    }
}

}  // namespace
