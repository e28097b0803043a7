// The report and the soak as the built binary runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bot/LevelFigures.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFile;

// A status of -1 means the game did not exit by itself, so it can match neither the 0 nor the 2
// the tests expect.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the built game through the shell and waits for it. Both output streams go to files in a
// scratch folder of their own, apart from the test's data folder, and are read back before that
// folder goes out of scope. Input comes from /dev/null, so the game can't wait on the terminal.
Outcome RunGame(const std::string& args) {
    TestSupport::ScratchFolder streams;
    const fs::path out = streams.Path() / "out", err = streams.Path() / "err";
    const std::string command = "'" PINDRIFT_BINARY "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    // The raw value from std::system packs exit code and signal together; WEXITSTATUS means
    // something only after WIFEXITED has said yes.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(BotBinary, ReportMeasuresEachLevelAndNamesTheUnwinnable) {
    TestSupport::ScratchFolder folder;
    const fs::path data = folder.Path() / "levels.tsv";
    // Level 3 gets forty rim dots: no shot fits between them.
    std::ofstream(data) << "number\tdotsToShoot\tdotsOnRing\n1\t6\t0\n2\t6\t2\n3\t6\t40\n";
    // The range asks for one level more than the table has rows: level 4 must still get its own
    // row, with the verdict "played".
    const Outcome run = RunGame("--difficulty-report 1-4 --data-dir " + Quoted(folder.Path()) + " --level-data " + Quoted(data));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("difficulty report: 4/4 levels"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("unwinnable: 1"), std::string::npos) << run.out;

    std::istringstream tsv(ReadFile(folder.Path() / "difficulty.tsv"));
    std::string line;
    std::getline(tsv, line);
    EXPECT_EQ(line, Trelvik::Pindrift::FiguresHeader());
    // The value() call below throws on a row that does not parse, so a malformed line fails the
    // test instead of being skipped.
    std::vector<Trelvik::Pindrift::LevelFigures> rows;
    while (std::getline(tsv, line)) rows.push_back(Trelvik::Pindrift::ParseFiguresRow(line).value());
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)].level, i + 1);
    EXPECT_EQ(rows[0].wins, rows[0].attempts);
    EXPECT_EQ(rows[0].clearShare, 1.0);
    EXPECT_EQ(rows[2].rimDots, 40);
    EXPECT_EQ(rows[2].wins, 0);
    EXPECT_EQ(rows[2].clearShare, 0.0);
    EXPECT_EQ(rows[2].verdict, "unwinnable");
    EXPECT_NE(rows[2].why.find("shot 1"), std::string::npos);
    EXPECT_EQ(rows[3].verdict, "played");
    EXPECT_NE(ReadFile(folder.Path() / "difficulty.svg").find("<svg"), std::string::npos);
}

TEST(BotBinary, ShortSoakHoldsAndAUsedFolderIsRefused) {
    TestSupport::ScratchFolder folder;
    const Outcome soak = RunGame("--soak 30 --seed 5 --data-dir " + Quoted(folder.Path()));
    EXPECT_EQ(soak.status, 0) << soak.out;
    EXPECT_NE(soak.out.find("soak: 30 levels won"), std::string::npos) << soak.out;
    EXPECT_NE(soak.out.find("soak: every check held"), std::string::npos) << soak.out;

    // Taken between the two runs: the refused one must leave the first run's events exactly as
    // they were, not just exit with 2.
    const std::string events = ReadFile(folder.Path() / "analytics.jsonl");
    const Outcome again = RunGame("--soak 3 --data-dir " + Quoted(folder.Path()));
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("--soak needs a fresh data folder"), std::string::npos) << again.err;
    EXPECT_EQ(ReadFile(folder.Path() / "analytics.jsonl"), events);
}

}  // namespace
