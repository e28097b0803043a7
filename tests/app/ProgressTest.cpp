// Progress as the player keeps it across launches, and across a killed process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/DiskPreferences.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Level 1 in six shots, then level 2 starts; the script then waits a long while.
constexpr const char* kWinLevelOne =
    "0.5 play\n"
    "1.0 shoot\n1.3 shoot\n1.6 shoot\n1.9 shoot\n2.2 shoot\n2.5 shoot\n";

pid_t Start(const fs::path& data, const fs::path& script, const fs::path& levelData = {}) {
    const std::string dataDir = data.string(), scriptFile = script.string(), levels = levelData.string();
    std::vector<const char*> argv = {PINDRIFT_BINARY, "--headless", "--seed",     "5",
                                     "--data-dir",    dataDir.c_str(), "--script", scriptFile.c_str()};
    if (!levels.empty()) {
        argv.push_back("--level-data");
        argv.push_back(levels.c_str());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, PINDRIFT_BINARY, &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StoredLevelPlayed(const fs::path& data) { return TestSupport::DiskPreferences(data).GetInt("LEVEL_PLAYED", -1); }

TEST(Progress, SurvivesARelaunchAndTheNextLaunchPlaysOnFromIt) {
    TestSupport::ScratchFolder scratch;
    const fs::path data = scratch.Path() / "data";
    TestSupport::WriteFile(scratch.Path() / "win.txt", kWinLevelOne);
    ASSERT_EQ(Wait(Start(data, scratch.Path() / "win.txt")), 0);
    EXPECT_EQ(StoredLevelPlayed(data), 2);
    EXPECT_EQ(TestSupport::DiskPreferences(data).GetInt("LEVEL", -1), 2);

    // The next launch's play button starts level 2, and the won level 1 stays behind.
    TestSupport::WriteFile(scratch.Path() / "again.txt", "0.5 play\n1 quit\n");
    ASSERT_EQ(Wait(Start(data, scratch.Path() / "again.txt")), 0);
    EXPECT_EQ(StoredLevelPlayed(data), 2);
    const std::string events = TestSupport::ReadFile(data / "analytics.jsonl");
    EXPECT_NE(events.rfind("\"start2\""), std::string::npos);
    EXPECT_EQ(events.find("\"start1\"", events.find("\"start2\"")), std::string::npos);
}

TEST(Progress, WrittenBeforeAKillSurvivesIt) {
    TestSupport::ScratchFolder scratch;
    const fs::path data = scratch.Path() / "data";
    // The last command is far off, so the game is still running when it is killed.
    TestSupport::WriteFile(scratch.Path() / "win.txt", std::string(kWinLevelOne) + "100000 quit\n");
    const pid_t pid = Start(data, scratch.Path() / "win.txt");
    ASSERT_GT(pid, 0);
    bool reached = false;
    for (int i = 0; i < 3000 && !reached; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Read without opening a store: the running game owns the folder.
        const auto prefs = nlohmann::json::parse(TestSupport::ReadFile(data / "prefs.json"), nullptr, false);
        reached = prefs.is_object() && prefs.value("LEVEL_PLAYED", 0) == 2;
    }
    kill(pid, SIGKILL);
    Wait(pid);
    ASSERT_TRUE(reached) << "level 2 never started";
    EXPECT_EQ(StoredLevelPlayed(data), 2);
}

// The raw file as a killed run left it: its level, or -1 when it is missing; torn text fails.
int LevelPlayedInFile(const fs::path& file) {
    if (!fs::exists(file)) return -1;
    const auto prefs = nlohmann::json::parse(TestSupport::ReadFile(file), nullptr, false);
    EXPECT_TRUE(prefs.is_object()) << file << " is torn: " << TestSupport::ReadFile(file);
    return prefs.is_object() ? prefs.value("LEVEL_PLAYED", 0) : -2;
}

TEST(Progress, ManyKillsWhileTheWriterWritesNeverLeaveATornOrOlderFile) {
    TestSupport::ScratchFolder scratch;
    const fs::path data = scratch.Path() / "data";
    // Every level is won by its first shot, so a level starts (and its progress is handed to the
    // writer) every few frames: the writer is never idle for long while the game plays.
    std::string levels = "number\tdotsToShoot\tdotsOnRing\n";
    for (int level = 1; level <= 1200; ++level) levels += std::to_string(level) + "\t1\t0\n";
    TestSupport::WriteFile(scratch.Path() / "levels.tsv", levels);
    std::string script = "0.5 play\n";
    for (int tenth = 10; tenth < 20000; ++tenth) script += std::to_string(tenth / 10.0) + " shoot\n";
    TestSupport::WriteFile(scratch.Path() / "run.txt", script);

    std::mt19937 random(std::random_device{}());
    int stored = -1;  // what the files held after the last kill
    int cutShort = 0; // kills that left a temporary file: they landed inside a write
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill << ", level " << stored);
        const pid_t pid = Start(data, scratch.Path() / "run.txt", scratch.Path() / "levels.tsv");
        ASSERT_GT(pid, 0);
        // Once the run has written progress of its own, it is killed a moment later, mid-play.
        for (int i = 0; i < 30000 && LevelPlayedInFile(data / "prefs.json") <= stored; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(pid, SIGKILL);
        Wait(pid);
        cutShort += fs::exists(data / "prefs.json.tmp") ? 1 : 0;

        const int now = LevelPlayedInFile(data / "prefs.json");
        EXPECT_GT(now, stored) << "the file lost progress it held before";
        stored = now;
        EXPECT_LE(LevelPlayedInFile(data / "prefs.json.bak"), now) << "the backup is never torn nor newer";
    }
    // A store opened on what the kills left loads it without a damaged file or a fallback.
    TestSupport::LogCapture log;
    EXPECT_EQ(StoredLevelPlayed(data), stored);
    EXPECT_EQ(log.LineWith("preferences:"), "");
    EXPECT_GT(cutShort, 0) << "no kill landed while a save was being written";
    RecordProperty("kills_inside_a_write", cutShort);
}

}  // namespace
