/*
 * Measures a range of levels in forked worker processes and turns their rows into a table, a plot
 * and a summary. MeasureLevels fills one pipe with level numbers; free workers take the next
 * number from it and send text rows back through a second pipe, which the parent reads to its end.
 * RunDifficultyReport adds progress, the output files and the exit status around that.
 */
#include "bot/DifficultyReport.h"

#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "bot/ReportPlot.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace Trelvik::Pindrift {

namespace {

// A write may take only part of the bytes, so the loop goes on from where it stopped. False means
// an error, with some bytes perhaps already sent.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A worker: takes level numbers from the task pipe until it is empty, writes a row for each.
[[noreturn]] void Work(int tasks, int results, MeasureSetup measure, int index) {
    // This sink drops the worker's log lines.
    Platform::Log::SetSink([](std::string_view, void*) {}, nullptr);
    // Each worker needs its own folder, because LevelRun empties the one it is given; in a shared
    // one, workers would wipe each other's runs.
    measure.scratch /= "w" + std::to_string(index);
    std::int32_t level = 0;
    // The workers share this pipe, so a quick one simply takes more levels. The parent closed the
    // write end before forking, which lets read answer 0 once the pipe is drained.
    while (::read(tasks, &level, sizeof level) == static_cast<ssize_t>(sizeof level)) {
        // Rows are far shorter than a pipe's atomic write: the rows of workers never interleave.
        const std::string row = FiguresRow(MeasureLevel(level, measure)) + "\n";
        if (!WriteAll(results, row.data(), row.size())) break;
    }
    // The exit below runs no destructors or exit handlers, so the folder is removed by hand first.
    std::error_code ec;
    std::filesystem::remove_all(measure.scratch, ec);
    ::_exit(0);
}

// Rounds to whole seconds before splitting: 125.6 becomes 126, shown as 2m06s.
std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    return text;
}

// rsvg-convert, when installed, draws the plot as a PNG too.
bool ConvertToPng(const std::filesystem::path& svg, const std::filesystem::path& png) {
    // The argument array wants writable characters, hence local strings that outlive the spawn
    // call.
    std::string in = svg.string(), out = png.string();
    std::string name = "rsvg-convert", flag = "-o", width = "--width=1600";
    char* argv[] = {name.data(), width.data(), flag.data(), out.data(), in.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the cores this process is allowed, not those installed: pinned to 4 of 16, it answers
    // 4.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

std::vector<LevelFigures> MeasureLevels(const ReportSetup& setup, int jobs,
                                        const std::function<void(const LevelFigures&, int done)>& onDone) {
    // Both ends of the range count: 10 to 12 is 3 levels. The range must hold at least one level,
    // as clamp needs its upper bound no lower than 1; more workers than levels would sit idle.
    const int count = setup.range.to - setup.range.from + 1;
    jobs = std::clamp(jobs, 1, count);
    int tasks[2], results[2];
    if (::pipe(tasks) != 0) return {};
    if (::pipe(results) != 0) {
        ::close(tasks[0]), ::close(tasks[1]);
        return {};
    }
    // Every task is in the pipe before the workers start (4 bytes a level: far below its size).
    for (std::int32_t level = setup.range.from; level <= setup.range.to; ++level) WriteAll(tasks[1], &level, sizeof level);
    ::close(tasks[1]);

    // Flushed before forking so that no child starts with a copy of pending output.
    std::fflush(nullptr);
    std::vector<pid_t> workers;
    for (int i = 0; i < jobs; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(results[0]);
            Work(tasks[0], results[1], setup.measure, i);
        }
        // A failed fork only means fewer workers: the others take its levels from the shared pipe.
        if (pid > 0) workers.push_back(pid);
    }
    ::close(tasks[0]);
    ::close(results[1]);

    // Rows arrive in the order levels finish; the map puts them back in level order.
    std::map<int, LevelFigures> done;
    std::string buffer;
    char chunk[4096];
    // Read answers 0 only when no process holds the write end, which is why the parent closed its
    // own copy above. With it open, this loop would wait forever after the last worker ended.
    for (;;) {
        const ssize_t n = ::read(results[0], chunk, sizeof chunk);
        if (n <= 0) break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        // A chunk may stop in the middle of a row; the unfinished tail stays in the buffer until
        // the next read completes it.
        for (std::size_t end; (end = buffer.find('\n')) != std::string::npos;) {
            // A row that does not parse is left out, so its level later counts as not measured.
            if (auto figures = ParseFiguresRow(buffer.substr(0, end))) {
                done[figures->level] = *figures;
                if (onDone) onDone(*figures, static_cast<int>(done.size()));
            }
            buffer.erase(0, end + 1);
        }
    }
    ::close(results[0]);
    // Collects each child's exit so that none stays behind as a zombie.
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    std::vector<LevelFigures> out;
    for (auto& [level, figures] : done) out.push_back(std::move(figures));
    return out;
}

int RunDifficultyReport(const ReportSetup& given) {
    ReportSetup setup = given;
    // The process id in the name keeps reports running at the same time out of each other's
    // folders.
    if (setup.measure.scratch.empty())
        setup.measure.scratch = std::filesystem::temp_directory_path() / ("pindrift-report-" + std::to_string(::getpid()));
    const int jobs = setup.jobs > 0 ? setup.jobs : UsableCores();
    const int count = setup.range.to - setup.range.from + 1;
    std::error_code ec;
    std::filesystem::create_directories(setup.out, ec);

    const auto began = std::chrono::steady_clock::now();
    const bool terminal = ::isatty(2) != 0;
    int lastTenth = -1;
    // Called after a row is stored, so done is at least 1 and the division holds. The time left
    // assumes an even pace: 30 s for 10 of 40 levels leaves 90 s. A terminal has one line
    // rewritten; other output gets a line for the first level and then whenever another tenth is
    // reached.
    auto progress = [&](const LevelFigures&, int done) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const std::string line = "difficulty report: " + std::to_string(done) + "/" + std::to_string(count) +
                                 " levels on " + std::to_string(jobs) + " cores, " + Clock(spent) + ", about " +
                                 Clock(spent / done * (count - done)) + " left";
        if (terminal) {
            std::cerr << "\r" << line << "   " << std::flush;
        } else if (done * 10 / count != lastTenth) {
            lastTenth = done * 10 / count;
            std::cerr << line << "\n";
        }
    };
    const std::vector<LevelFigures> figures = MeasureLevels(setup, jobs, progress);
    if (terminal) std::cerr << "\n";
    // Also clears what a worker that ended early left behind.
    std::filesystem::remove_all(setup.measure.scratch, ec);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const std::filesystem::path tsv = setup.out / "difficulty.tsv", svg = setup.out / "difficulty.svg",
                                png = setup.out / "difficulty.png";
    {
        // The streams close at the end of this block, so the converter below reads a plot file
        // that is already closed.
        std::ofstream out(tsv);
        out << FiguresHeader() << "\n";
        for (const LevelFigures& f : figures) out << FiguresRow(f) << "\n";
        std::ofstream plot(svg);
        plot << DifficultyPlotSvg(figures);
        if (!out || !plot) {
            std::cerr << "pindrift: cannot write the report into " << setup.out.string() << "\n";
            return 1;
        }
    }
    // The PNG is optional: failing to draw it leaves the exit status alone and only drops its name
    // from the list.
    const bool drewPng = ConvertToPng(svg, png);
    std::cout << ReportSummary(figures, seconds, jobs);
    std::cout << "written: " << tsv.string() << ", " << svg.string() << (drewPng ? ", " + png.string() : "") << "\n";
    // Missing levels make the status 1, though the files with the measured ones are kept.
    if (static_cast<int>(figures.size()) != count) {
        std::cerr << "pindrift: " << count - static_cast<int>(figures.size()) << " levels were not measured (a worker ended early)\n";
        return 1;
    }
    return 0;
}

}  // namespace Trelvik::Pindrift
