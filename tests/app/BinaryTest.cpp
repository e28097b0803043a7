// Runs the built game binary as a player or a script would.
#include "platform/engine/FrameProfile.h"
#include "support/DiskPreferences.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFile;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// args is passed through the shell as written; paths in it are quoted by the caller.
Outcome RunBinary(const std::string& args) {
    TestSupport::ScratchFolder streams;
    const fs::path out = streams.Path() / "out";
    const fs::path err = streams.Path() / "err";
    const std::string command =
        "'" PINDRIFT_BINARY "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(Binary, BadOptionsExitWithStatus2AndSayWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "pindrift: unknown option '--bogus'\n"},
        {"--seed abc", "pindrift: --seed: 'abc' is not a whole number"},
        {"--size 0x0", "pindrift: --size: '0x0' is not"},
        {"--data-dir", "pindrift: --data-dir needs a value"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const Outcome run = RunBinary(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with(message)) << run.err;
        EXPECT_NE(run.err.find("pindrift --help"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(Binary, HelpAndVersionPrintOnStandardOutputAndExit0) {
    const Outcome help = RunBinary("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: pindrift [options]\n"));
    for (const char* option : {"--version", "--headless", "--seed N", "--data-dir DIR", "--size WxH", "--frames N",
                               "--profile"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Outcome version = RunBinary("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pindrift " PINDRIFT_VERSION "\n");
    EXPECT_EQ(help.err + version.err, "");
}

TEST(Binary, ARunSavesThePreferencesInTheDataFolderKeepingWhatWasThere) {
    TestSupport::ScratchFolder scratch;
    const fs::path folder = scratch.Path() / "a new folder";
    const Outcome first = RunBinary("--headless --frames 1 --data-dir " + Quoted(folder));
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("data folder: " + folder.string() + "\n"), std::string::npos) << first.out;
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(folder / "prefs.json")).is_object());

    {
        TestSupport::DiskPreferences store(folder);
        store.SetInt("LEVEL", 37);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(RunBinary("--headless --frames 1 --data-dir " + Quoted(folder)).status, 0);
    EXPECT_EQ(TestSupport::DiskPreferences(folder).GetInt("LEVEL"), 37);
}

TEST(Binary, AProfiledRunPrintsEachFramePhasesMeanAndWorstTimeAtExit) {
    TestSupport::ScratchFolder scratch;
    const Outcome run = RunBinary("--headless --frames 90 --profile --data-dir " + Quoted(scratch.Path()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t header = run.out.find("frame phase");
    ASSERT_NE(header, std::string::npos) << run.out;
    std::istringstream table(run.out.substr(header));
    std::string line;
    std::getline(table, line);
    EXPECT_NE(line.find("mean ms"), std::string::npos) << line;
    EXPECT_NE(line.find("(90 frames)"), std::string::npos) << line;
    for (std::string_view phase : Platform::kFramePhaseNames) {
        ASSERT_TRUE(std::getline(table, line)) << "no row for " << phase;
        ASSERT_TRUE(line.starts_with(phase)) << line;
        std::istringstream figures(line.substr(phase.size()));
        double mean = -1, worst = -1;
        ASSERT_TRUE(figures >> mean >> worst) << line;
        EXPECT_GE(mean, 0) << line;
        EXPECT_GE(worst, mean) << line;
    }
    EXPECT_FALSE(std::getline(table, line)) << "after the table: " << line;
}

TEST(Binary, AnUnusableDataFolderIsReportedWithExitStatus1) {
    TestSupport::ScratchFolder scratch;
    TestSupport::WriteFile(scratch.Path() / "file", "x");
    const Outcome run = RunBinary("--headless --frames 1 --data-dir " + Quoted(scratch.Path() / "file" / "data"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("cannot create the data folder"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("could not save"), std::string::npos) << run.out;
}

}  // namespace

namespace {

TEST(Binary, DumpLevelsPrintsOnlyTheTable) {
    const Outcome dump = RunBinary("--dump-levels");
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.err, "");
    std::istringstream lines(dump.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header,
              "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle\tsizeRayonRation\trotateDelay\trotateEaseType\t"
              "rotateLoopType\tsmoothDecal");
    EXPECT_EQ(first.substr(0, 6), "1\t6\t0\t");
    EXPECT_EQ(std::count(dump.out.begin(), dump.out.end(), '\n'), 1201);
}

TEST(Binary, ABadLevelDataFileIsNamedWithItsLineAndNothingPlays) {
    TestSupport::ScratchFolder scratch;
    TestSupport::WriteFile(scratch.Path() / "levels.tsv", "n\tdots\tring\n5\t7\t2\n3\tx\t1\n");
    const Outcome run = RunBinary("--headless --frames 1 --data-dir " + Quoted(scratch.Path() / "data") +
                                  " --level-data " + Quoted(scratch.Path() / "levels.tsv"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("levels.tsv:3:"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch.Path() / "data" / "prefs.json"));
}

TEST(Binary, ABadScriptLineIsNamedAndNothingPlays) {
    TestSupport::ScratchFolder scratch;
    TestSupport::WriteFile(scratch.Path() / "run.txt", "0.5 play\n1 jump\n");
    const Outcome run = RunBinary("--headless --data-dir " + Quoted(scratch.Path() / "data") + " --script " +
                                  Quoted(scratch.Path() / "run.txt"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("run.txt:2: unknown command 'jump'"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch.Path() / "data" / "prefs.json"));
}

TEST(Binary, WithoutADisplayTheWindowedGameSaysHowToPlayHeadless) {
    TestSupport::ScratchFolder scratch;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" PINDRIFT_BINARY
                                "' --data-dir '" + (scratch.Path() / "d2").string() + "' >/dev/null 2>'" +
                                (scratch.Path() / "err").string() + "'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    const std::string err = ReadFile(scratch.Path() / "err");
    EXPECT_NE(err.find("cannot open a window"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A headless run starts without the display, sound and image libraries; the frame of a scripted
// screenshot loads them (the SDL backends' module) and is kept.
TEST(Binary, AHeadlessRunLoadsTheDisplayLibrariesOnlyForAScreenshot) {
    TestSupport::ScratchFolder dir;
    for (const bool screenshot : {false, true}) {
        SCOPED_TRACE(screenshot ? "with a screenshot" : "without");
        std::ofstream(dir.Path() / "script.txt") << "0.5 play\n" << (screenshot ? "1.0 screenshot shot.png\n" : "1.0 shoot\n");
        // The dynamic loader names every library it loads.
        const std::string command = "env LD_DEBUG=files '" PINDRIFT_BINARY "' --headless --seed 3 --data-dir " +
                                    Quoted(dir.Path() / "data") + " --script " + Quoted(dir.Path() / "script.txt") +
                                    " >/dev/null 2>" + Quoted(dir.Path() / "loads");
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
        const std::string loads = ReadFile(dir.Path() / "loads");
        ASSERT_NE(loads.find("file=libstdc++"), std::string::npos) << "no loader report";
        const auto loaded = [&](const std::string& library) {
            return loads.find("file=" + library) != std::string::npos || loads.find("/" + library) != std::string::npos;
        };
        for (const char* library : {"pindrift-sdl.so", "libSDL2-2.0", "libasound", "libX11"})
            EXPECT_EQ(loaded(library), screenshot) << library;
        // Sound is SDL's own with a mixer of ours, pictures go through libpng.
        for (const char* library : {"libSDL2_mixer", "libSDL2_image", "libfluidsynth"})
            EXPECT_FALSE(loaded(library)) << library;
        EXPECT_EQ(fs::exists(dir.Path() / "data" / "shot.png"), screenshot);
    }
}

}  // namespace
