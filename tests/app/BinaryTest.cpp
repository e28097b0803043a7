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
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFile;

// What one run left behind. status keeps -1 when the shell did not exit normally, so a check for
// 0, 1 or 2 fails then as well.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// args is passed through the shell as written; paths in it are quoted by the caller. env, when
// given, is set for the run ("NAME=value ..."). The run sees no session bus and no session
// scheduler: reminders at quit never reach the tester's desktop.
Outcome RunBinary(const std::string& args, const std::string& env = "") {
    // The captured streams get a folder apart from the data folder, so a test that looks at what
    // the game wrote does not find them there.
    TestSupport::ScratchFolder streams;
    const fs::path out = streams.Path() / "out";
    const fs::path err = streams.Path() / "err";
    // The caller's env stands after the fixed assignments, so it can override them as well as add
    // to them. PINDRIFT_BINARY must be a string literal, since it is joined to its neighbours by
    // the compiler. Standard input is /dev/null, so a run cannot wait for the tester's keyboard.
    const std::string command = "env XDG_RUNTIME_DIR='" + streams.Path().string() +
                                "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + (streams.Path() / "no-bus").string() +
                                "' " + env + " '" PINDRIFT_BINARY "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    // std::system gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
    // and WEXITSTATUS takes the 2 out of it.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
}

// Makes a path one shell word, spaces included. The path itself must hold no single quote, which
// would end the quoting early.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(Binary, BadOptionsExitWithStatus2AndSayWhatIsWrong) {
    // Each message is only the start of what is expected on standard error. The first ends in a
    // newline and so fixes its whole line; the others leave the rest of the line open.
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
        // Whatever the mistake, the text must also point to the help.
        EXPECT_NE(run.err.find("pindrift --help"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(Binary, HelpAndVersionPrintOnStandardOutputAndExit0) {
    const Outcome help = RunBinary("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: pindrift [options]\n"));
    for (const char* option : {"--version", "--headless", "--seed N", "--data-dir DIR", "--size WxH", "--frames N",
                               "--profile", "--verbose"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Outcome version = RunBinary("--version");
    EXPECT_EQ(version.status, 0);
    // The version comes from the build's macro, so the expected text follows a version change
    // without an edit here.
    EXPECT_EQ(version.out, "pindrift " PINDRIFT_VERSION "\n");
    // Joined, the two are empty only if both runs kept standard error empty.
    EXPECT_EQ(help.err + version.err, "");
}

TEST(Binary, ARunSavesThePreferencesInTheDataFolderKeepingWhatWasThere) {
    TestSupport::ScratchFolder scratch;
    // The folder does not exist yet and has spaces in its name, so the run has to create it and
    // take the name as one argument.
    const fs::path folder = scratch.Path() / "a new folder";
    const Outcome first = RunBinary("--headless --frames 1 --data-dir " + Quoted(folder));
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("data folder: " + folder.string() + "\n"), std::string::npos) << first.out;
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(folder / "prefs.json")).is_object());

    {
        // The inner scope ends this store before the second run starts, so the test and the game
        // do not have the folder open at the same time. The flush puts 37 on the disk, where the
        // other process can read it.
        TestSupport::DiskPreferences store(folder);
        store.SetInt("LEVEL", 37);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(RunBinary("--headless --frames 1 --data-dir " + Quoted(folder)).status, 0);
    // A new store reads the file again, so 37 here is what the second run left on the disk and not
    // a value remembered by this process.
    EXPECT_EQ(TestSupport::DiskPreferences(folder).GetInt("LEVEL"), 37);
}

TEST(Binary, AProfiledRunPrintsEachFramePhasesMeanAndWorstTimeAtExit) {
    TestSupport::ScratchFolder scratch;
    const Outcome run = RunBinary("--headless --frames 90 --profile --data-dir " + Quoted(scratch.Path()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t header = run.out.find("frame phase");
    ASSERT_NE(header, std::string::npos) << run.out;
    // Reading starts at the header and goes to the end of the output, so log lines before the
    // table do not matter, while a line after it would be noticed by the last check.
    std::istringstream table(run.out.substr(header));
    std::string line;
    std::getline(table, line);
    EXPECT_NE(line.find("mean ms"), std::string::npos) << line;
    EXPECT_NE(line.find("(90 frames)"), std::string::npos) << line;
    // The rows must come in the order of kFramePhaseNames, one for each name. The assertions stop
    // at the first row that is missing or misnamed, because the figures read from it would mean
    // nothing.
    for (std::string_view phase : Platform::kFramePhaseNames) {
        ASSERT_TRUE(std::getline(table, line)) << "no row for " << phase;
        ASSERT_TRUE(line.starts_with(phase)) << line;
        // The name is cut off by its length and not read as a word, so a name containing spaces
        // would not shift the two figures.
        std::istringstream figures(line.substr(phase.size()));
        double mean = -1, worst = -1;
        ASSERT_TRUE(figures >> mean >> worst) << line;
        EXPECT_GE(mean, 0) << line;
        // A maximum cannot be below the mean of the same times, so a smaller worst figure would
        // mean swapped or wrongly gathered columns.
        EXPECT_GE(worst, mean) << line;
    }
    EXPECT_FALSE(std::getline(table, line)) << "after the table: " << line;
}

// A windowed run (SDL's dummy driver in tests) opens where the last run left the window and keeps
// where it is at quit; a damaged placement is said and replaced. The log is kept in the folder.
TEST(Binary, TheWindowsPlaceIsKeptBetweenRunsAndTheLogInTheDataFolder) {
    TestSupport::ScratchFolder scratch;
    const fs::path folder = scratch.Path();
    // The placement is written before the first run, as if an earlier run had left it; width,
    // height and x must come through opening and quitting unchanged.
    TestSupport::WriteFile(folder / "window.json", R"({"x":12,"y":34,"width":400,"height":700,"fullscreen":false})");
    const Outcome run = RunBinary("--frames 3 --data-dir " + Quoted(folder));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto placement = nlohmann::json::parse(ReadFile(folder / "window.json"));
    EXPECT_EQ(placement["width"], 400);
    EXPECT_EQ(placement["height"], 700);
    EXPECT_EQ(placement["x"], 12);
    EXPECT_NE(ReadFile(folder / "pindrift.log").find("data folder: " + folder.string()), std::string::npos);

    // JSON cut off in the middle, as a write that was interrupted would leave it. The game must
    // still start and exit with 0.
    TestSupport::WriteFile(folder / "window.json", "{\"x\":");
    const Outcome damaged = RunBinary("--frames 3 --data-dir " + Quoted(folder));
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_NE(damaged.out.find("window: ignoring " + (folder / "window.json").string() + " (not a JSON object)"),
              std::string::npos)
        << damaged.out;
    // parse throws on text that is still damaged, which fails the test, so this also shows that
    // the file was written anew.
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(folder / "window.json")).contains("width"));
}

// Returns the event names in the order of the lines in the file, one JSON object to a line. That
// order is what lets a test compare positions. A line that is not JSON or has no name throws and
// fails the test.
std::vector<std::string> EventNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::istringstream lines(ReadFile(folder / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) names.push_back(nlohmann::json::parse(line).at("name"));
    return names;
}

// Five losses on a ring full of dots, the lock button, the unlock screen's watch button and the
// video to its reward: the next level is stored and started as after a win, without a win.
TEST(Binary, AScriptedSkipWatchesTheVideoToItsRewardAndMovesOnAsAfterAWin) {
    TestSupport::ScratchFolder scratch;
    const fs::path data = scratch.Path() / "data";
    // Level 1 gets 6 dots to shoot and 16 already on the ring, so that each scripted shot loses.
    TestSupport::WriteFile(scratch.Path() / "levels.tsv", "n\tdots\tring\n1\t6\t16\n");
    // The shots are a second apart, which leaves time for the level to be built again between
    // them: five shots must give five fail1 events. The lock button is pressed 1.2 s after the
    // last shot, and the script's last entry at 11 s keeps the run going past the video and the
    // next level's start.
    TestSupport::WriteFile(scratch.Path() / "skip.txt",
                           "0.5 play\n1 shoot\n2 shoot\n3 shoot\n4 shoot\n5 shoot\n"
                           "6.2 button LockBtn\n7 button UnlockWatch\n11 screenshot after.png\n");
    const Outcome run = RunBinary("--headless --seed 1 --ads fill=1,load=1,video=3 --data-dir " + Quoted(data) +
                                  " --level-data " + Quoted(scratch.Path() / "levels.tsv") + " --script " +
                                  Quoted(scratch.Path() / "skip.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("no active button"), std::string::npos) << "the lock button was offered: " << run.out;
    EXPECT_NE(run.out.find("========HandleRewardBasedVideoRewarded========"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("关卡开始2\n"), std::string::npos) << "level 2 started";

    const std::vector<std::string> events = EventNames(data);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fail1"), 5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "level1"), 0) << "no win reported";
    // The position of the first event with that name, or events.size() if there is none. The
    // assertion below uses the latter to stop when Ads0 is missing. With Ads0 at position 10, say,
    // Mode0 has to be at 11 and start2 at 12.
    const auto at = [&](const char* name) { return std::find(events.begin(), events.end(), name) - events.begin(); };
    ASSERT_LT(at("Ads0"), static_cast<long>(events.size()));
    EXPECT_EQ(at("Mode0"), at("Ads0") + 1);
    EXPECT_EQ(at("start2"), at("Mode0") + 1) << "the next level starts after the slide";

    // Opened after the game has exited, so it shows what was saved and not what the game only held
    // in memory.
    TestSupport::DiskPreferences kept(data);
    EXPECT_EQ(kept.GetInt("LEVEL_PLAYED"), 2);
    EXPECT_EQ(kept.GetInt("LEVEL"), 2);
    EXPECT_EQ(kept.GetInt("missionNum5"), 1) << "one skip credited";
    EXPECT_EQ(kept.GetInt("missionNum3"), 0) << "no win credited";
    EXPECT_EQ(kept.GetInt("Adstimes"), 1);
}

// The ring's turn ends every ten to fifteen seconds of play: its line is written only at the debug
// level, which --verbose turns on.
TEST(Binary, LinesRepeatedEveryStepOfPlayAreWrittenOnlyWhenVerbose) {
    TestSupport::ScratchFolder scratch;
    TestSupport::WriteFile(scratch.Path() / "play.txt", "0.2 play\n16 foreground\n");  // 17 s of play
    // Ends in the option's name so that each run can add its own folder. With separate folders the
    // second run also begins as a new player on level 1, and the two outputs differ only by
    // --verbose.
    const std::string run = "--headless --script " + Quoted(scratch.Path() / "play.txt") + " --data-dir ";
    const Outcome quiet = RunBinary(run + Quoted(scratch.Path() / "a"));
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_NE(quiet.out.find("关卡开始1\n"), std::string::npos)
        << "the level start is always said: " << quiet.out;
    // The quiet run must not have the words anywhere, while the verbose run below must have them
    // as a whole line.
    EXPECT_EQ(quiet.out.find("step complete"), std::string::npos) << quiet.out;
    const Outcome verbose = RunBinary(run + Quoted(scratch.Path() / "b") + " --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.out.find("\nstep complete\n"), std::string::npos) << verbose.out;
}

// Without a sound card (or with one), the audio library's own complaints never reach the terminal:
// at most one line says the game runs silent.
TEST(Binary, NoSoundDeviceIsOneLineNotTheAudioLibrarysNoise) {
    TestSupport::ScratchFolder scratch;
    // Asks SDL for its ALSA driver by name. That library prints its own complaints to standard
    // error, each beginning with "ALSA lib", which is what the next check looks for.
    const Outcome run = RunBinary("--frames 3 --data-dir " + Quoted(scratch.Path()), "SDL_AUDIODRIVER=alsa");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    std::istringstream lines(run.out);
    int sound = 0;
    // The comparison adds 1 for a line that begins with "Sound:" and 0 for others.
    for (std::string line; std::getline(lines, line);) sound += line.starts_with("Sound:");
    EXPECT_LE(sound, 1) << run.out;
}

// A script turns the screen as a player turns a window; screenshots are of the screen as it is.
TEST(Binary, AScriptsResizeChangesTheScreenTheScreenshotsShow) {
    TestSupport::ScratchFolder scratch;
    // Each screenshot comes a tenth of a second after its resize, which gives the new size time to
    // take effect. One picture is wide and one tall, so swapped sides would show. The relative
    // names end up in the data folder, here the scratch folder itself.
    TestSupport::WriteFile(scratch.Path() / "turn.txt",
                           "0.2 play\n0.5 resize 1280 800\n0.6 screenshot wide.png\n0.7 resize 600 1000\n"
                           "0.8 screenshot tall.png\n");
    const Outcome run = RunBinary("--headless --script " + Quoted(scratch.Path() / "turn.txt") + " --data-dir " +
                                  Quoted(scratch.Path()));
    ASSERT_EQ(run.status, 0) << run.err;
    // A PNG's width and height are the big-endian words at bytes 16 and 20.
    const auto size = [](const std::string& png) {
        // Joins four bytes, highest first: 1280 is stored as 0, 0, 5, 0, and 5 << 8 is 1280. The
        // casts matter for bytes of 128 and up: 1000 ends in the byte 232, which a signed char
        // would turn into -24 and so set all the high bits. at() throws on a file that is too
        // short, which fails the test.
        const auto word = [&](std::size_t at) {
            return (static_cast<unsigned char>(png.at(at)) << 24) | (static_cast<unsigned char>(png.at(at + 1)) << 16) |
                   (static_cast<unsigned char>(png.at(at + 2)) << 8) | static_cast<unsigned char>(png.at(at + 3));
        };
        return std::make_pair(word(16), word(20));
    };
    EXPECT_EQ(size(ReadFile(scratch.Path() / "wide.png")), std::make_pair(1280, 800));
    EXPECT_EQ(size(ReadFile(scratch.Path() / "tall.png")), std::make_pair(600, 1000));
}

TEST(Binary, AnUnusableDataFolderIsReportedWithExitStatus1) {
    TestSupport::ScratchFolder scratch;
    // A regular file stands where the data folder's parent would be, so creating the folder fails
    // whatever rights the tester has.
    TestSupport::WriteFile(scratch.Path() / "file", "x");
    const Outcome run = RunBinary("--headless --frames 1 --data-dir " + Quoted(scratch.Path() / "file" / "data"));
    // Status 1 is for trouble with the surroundings; mistakes in the options or input files give 2
    // in the tests around this one.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("cannot create the data folder"), std::string::npos) << run.out;
    // Both messages are expected on standard output: the run goes on after the folder fails and
    // reports again when it cannot save.
    EXPECT_NE(run.out.find("could not save"), std::string::npos) << run.out;
}

}  // namespace

namespace {

TEST(Binary, DumpLevelsPrintsOnlyTheTable) {
    const Outcome dump = RunBinary("--dump-levels");
    EXPECT_EQ(dump.status, 0);
    // The table is meant to be piped into other tools, so nothing else may appear on either
    // stream; the header must be the very first line of the output.
    EXPECT_EQ(dump.err, "");
    std::istringstream lines(dump.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header,
              "levelNumber\tnumberDotsToCreate\tnumberDotsOnCircle\tsizeRayonRation\trotateDelay\trotateEaseType\t"
              "rotateLoopType\tsmoothDecal");
    // The six characters are three values with their tabs: level 1, 6 dots to create and 0 on the
    // circle.
    EXPECT_EQ(first.substr(0, 6), "1\t6\t0\t");
    // One newline for the header and one for each of 1200 levels.
    EXPECT_EQ(std::count(dump.out.begin(), dump.out.end(), '\n'), 1201);
}

TEST(Binary, ABadLevelDataFileIsNamedWithItsLineAndNothingPlays) {
    TestSupport::ScratchFolder scratch;
    // The second line is sound and the third has a letter where the number of dots belongs. The
    // message must say 3, so lines count from 1 and the header is one of them.
    TestSupport::WriteFile(scratch.Path() / "levels.tsv", "n\tdots\tring\n5\t7\t2\n3\tx\t1\n");
    const Outcome run = RunBinary("--headless --frames 1 --data-dir " + Quoted(scratch.Path() / "data") +
                                  " --level-data " + Quoted(scratch.Path() / "levels.tsv"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("levels.tsv:3:"), std::string::npos) << run.err;
    // Even a run of one frame saves prefs.json, so its absence shows that the game stopped before
    // playing.
    EXPECT_FALSE(fs::exists(scratch.Path() / "data" / "prefs.json"));
}

TEST(Binary, ABadScriptLineIsNamedAndNothingPlays) {
    TestSupport::ScratchFolder scratch;
    // The first command is valid and the second is not. The whole script must therefore be checked
    // before any of it is carried out, or the play command would already have started a game.
    TestSupport::WriteFile(scratch.Path() / "run.txt", "0.5 play\n1 jump\n");
    const Outcome run = RunBinary("--headless --data-dir " + Quoted(scratch.Path() / "data") + " --script " +
                                  Quoted(scratch.Path() / "run.txt"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("run.txt:2: unknown command 'jump'"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch.Path() / "data" / "prefs.json"));
}

TEST(Binary, AnInputThatIsNoFileIsNamedOnStandardErrorAndNothingPlays) {
    TestSupport::ScratchFolder scratch;
    const std::string folder = scratch.Path().string();
    // A folder, a device whose content never ends, and a missing file. The device has to be turned
    // down by its kind before any reading, or the run would not finish.
    const std::pair<std::string, std::string> cases[] = {
        {"--script " + Quoted(folder), "pindrift: " + folder + ": is a folder, not a file\n"},
        {"--script /dev/zero", "pindrift: /dev/zero: is not a regular file\n"},
        {"--level-data " + Quoted(folder), "pindrift: " + folder + ": is a folder, not a file\n"},
        {"--level-data " + Quoted(scratch.Path() / "missing.tsv"),
         "pindrift: " + folder + "/missing.tsv: cannot be read: No such file or directory\n"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const Outcome run =
            RunBinary("--headless --frames 60 --data-dir " + Quoted(scratch.Path() / "data") + " " + args);
        EXPECT_EQ(run.status, 2);
        // The whole of standard error is compared, so a second line or a different wording fails.
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
        // Stricter than a missing prefs.json: the data folder itself must not be there, so the
        // inputs are checked before it is created. As the cases share the scratch folder, one that
        // created it would also fail those after it.
        EXPECT_FALSE(fs::exists(scratch.Path() / "data"));
    }
}

TEST(Binary, WithoutAHomeFolderOrADataFolderTheGameSaysSoAndExits1) {
    TestSupport::ScratchFolder scratch;
    // From the scratch folder, so a folder made where the game was started would show.
    const std::string command = "cd " + Quoted(scratch.Path()) + " && env XDG_DATA_HOME= HOME= '" PINDRIFT_BINARY
                                "' --headless --frames 1 >/dev/null 2>err </dev/null";
    // Run directly and not through RunBinary, because the command has to change folder first and
    // names its error file relative to it.
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_EQ(ReadFile(scratch.Path() / "err"),
              "pindrift: no home folder for the game's files (XDG_DATA_HOME is empty and HOME is empty); give one "
              "with --data-dir DIR\n");
    // The one entry allowed is err, which the shell's redirection made; any folder created by the
    // game would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

TEST(Binary, HelpListsTheExitStatusesOfTheReadme) {
    // The README's paragraph, from "Exit status:" to its full stop, on one line.
    const std::string readme = ReadFile(PINDRIFT_README);
    const std::size_t start = readme.find("Exit status:");
    ASSERT_NE(start, std::string::npos);
    // The + 1 keeps the full stop and leaves out the newline after it: with start at 100 and ".\n"
    // found at 180, the length is 81 and the last character taken is the one at 180.
    std::string statuses = readme.substr(start, readme.find(".\n", start) + 1 - start);
    // Newlines become spaces in both texts, one for one, so the README and the help may break the
    // paragraph at different words. Other differences, an indent for instance, still count.
    std::replace(statuses.begin(), statuses.end(), '\n', ' ');
    std::string help = RunBinary("--help").out;
    std::replace(help.begin(), help.end(), '\n', ' ');
    EXPECT_NE(help.find(statuses), std::string::npos) << statuses << "\n" << help;
}

TEST(Binary, WithoutADisplayTheWindowedGameSaysHowToPlayHeadless) {
    TestSupport::ScratchFolder scratch;
    // SDL_VIDEODRIVER is removed along with the two display variables: a dummy driver named there
    // would open a window without any display, and the failure would not occur.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" PINDRIFT_BINARY
                                "' --data-dir '" + (scratch.Path() / "d2").string() + "' >/dev/null 2>'" +
                                (scratch.Path() / "err").string() + "'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    const std::string err = ReadFile(scratch.Path() / "err");
    EXPECT_NE(err.find("cannot open a window"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    // One newline means one line, so the reason and the advice to use --headless have to stand
    // together in it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A headless run starts without the display, sound and image libraries; the frame of a scripted
// screenshot loads them (the SDL backends' module) and is kept.
TEST(Binary, AHeadlessRunLoadsTheDisplayLibrariesOnlyForAScreenshot) {
    // Both passes share this folder. The one without a screenshot comes first, so no shot.png from
    // the other pass can be lying there when its absence is checked.
    TestSupport::ScratchFolder dir;
    for (const bool screenshot : {false, true}) {
        SCOPED_TRACE(screenshot ? "with a screenshot" : "without");
        // The temporary stream closes at the end of this statement, so the script is completely on
        // the disk before the game is started.
        std::ofstream(dir.Path() / "script.txt") << "0.5 play\n" << (screenshot ? "1.0 screenshot shot.png\n" : "1.0 shoot\n");
        // The dynamic loader names every library it loads.
        const std::string command = "env LD_DEBUG=files '" PINDRIFT_BINARY "' --headless --seed 3 --data-dir " +
                                    Quoted(dir.Path() / "data") + " --script " + Quoted(dir.Path() / "script.txt") +
                                    " >/dev/null 2>" + Quoted(dir.Path() / "loads");
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
        const std::string loads = ReadFile(dir.Path() / "loads");
        // Guards the checks below: with an empty report no library would count as loaded, and the
        // pass without a screenshot would succeed without having tested anything.
        ASSERT_NE(loads.find("file=libstdc++"), std::string::npos) << "no loader report";
        // The loader's report may give a library by its bare name after "file=" or by a path, so
        // both forms are searched. The end of the name is left open: "libSDL2-2.0" also finds a
        // name that goes on with ".so.0", but not "libSDL2_mixer".
        const auto loaded = [&](const std::string& library) {
            return loads.find("file=" + library) != std::string::npos || loads.find("/" + library) != std::string::npos;
        };
        // Compared with screenshot and not just with false, so the second pass proves that these
        // names do turn up in the report when the libraries are loaded.
        for (const char* library : {"pindrift-sdl.so", "libSDL2-2.0", "libasound", "libX11"})
            EXPECT_EQ(loaded(library), screenshot) << library;
        // Sound is SDL's own with a mixer of ours, pictures go through libpng.
        for (const char* library : {"libSDL2_mixer", "libSDL2_image", "libfluidsynth"})
            EXPECT_FALSE(loaded(library)) << library;
        EXPECT_EQ(fs::exists(dir.Path() / "data" / "shot.png"), screenshot);
    }
}

}  // namespace
