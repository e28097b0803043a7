/*
 * Runs dbus-daemon and a dbusmock process as children of the test. Start has to come first: it
 * reads the bus address that StartNotificationServer puts into the mock's environment and that
 * HasOwner connects to. Both starters report through a string, empty for success, and leave a
 * process id behind for the destructor to end. The macro at the bottom turns the answer of Missing
 * into a skip or a failure before a test goes that far.
 */
#pragma once
// A private session bus for a test, with the stand-in notification server of python3-dbusmock on
// it, both ended with the test. Where the two are not installed the test is skipped, except in CI
// (which installs them with scripts/setup.sh), where it fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; Spawn copies the list so that the children inherit
// the test's environment.
extern char** environ;

namespace TestSupport {

class PrivateBus {
public:
    static constexpr const char* kDaemon = "/usr/bin/dbus-daemon";
    static constexpr const char* kPython = "/usr/bin/python3";
    static constexpr const char* kMock = "/usr/lib/python3/dist-packages/dbusmock";

    // Why the bus cannot run here, or "" when it can.
    static std::string Missing() {
        if (!std::filesystem::exists(kDaemon)) return "dbus-daemon is not installed (package dbus-daemon)";
        if (!std::filesystem::exists(kMock)) return "python3-dbusmock is not installed";
        return "";
    }

    ~PrivateBus() {
        // The mock ends first because it is a client of the daemon's bus. Waiting after each
        // signal reaps the child, so no zombie stays behind in a long test run.
        for (pid_t pid : {mock_, daemon_}) {
            // An id of 0 means that process was not started, and kill with 0 would signal the
            // test's own process group.
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }

    // Starts the bus; "" on success, else why not.
    std::string Start() {
        int out[2];
        if (pipe(out) != 0) return "no pipe";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The daemon is told to print its address on descriptor 1, so the pipe's write end takes
        // the place of its standard output.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // With --nofork the daemon stays the very process whose id is in daemon_, so the
        // destructor's signal and wait reach it.
        std::vector<std::string> args = {kDaemon, "--session", "--nofork", "--print-address=1"};
        const int failed = Spawn(args, &actions, daemon_);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end must go before reading: a pipe reports its end only
        // when no writer is left, so a daemon that dies without printing would otherwise block the
        // read forever.
        close(out[1]);
        if (failed) {
            close(out[0]);
            return "dbus-daemon did not start";
        }
        // Reads byte by byte up to the newline, so it need not wait for the daemon to close its
        // end. If the daemon exits without a word, the first read gives 0, address_ stays empty
        // and that is returned as an error.
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') address_ += c;
        close(out[0]);
        return address_.empty() ? "dbus-daemon gave no address" : "";
    }

    // Starts the stand-in notification server, logging each call to log; waits until it answers.
    std::string StartNotificationServer(const std::filesystem::path& log) {
        const std::string env = "DBUS_SESSION_BUS_ADDRESS=" + address_;
        std::vector<std::string> args = {kPython, "-m", "dbusmock", "--template", "notification_daemon", "-l", log.string()};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed = Spawn(args, &actions, mock_, env);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) return "python3 -m dbusmock did not start";
        // The spawn returns long before Python has loaded the template, so the name is polled: 500
        // tries with 20 ms between them allow about 10 seconds, plus the time of the calls. After
        // a timeout mock_ is still set and the destructor ends the process.
        for (int tries = 0; tries < 500; ++tries) {
            if (HasOwner("org.freedesktop.Notifications")) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "the stand-in notification server never took its name";
    }

    const std::string& Address() const { return address_; }

private:
    // Returns 0 or the error number of posix_spawn. The argument list is not const because argv
    // needs writable char pointers into its strings.
    int Spawn(std::vector<std::string>& args, posix_spawn_file_actions_t* actions, pid_t& pid,
              const std::string& extraEnv = "") {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
        if (!extraEnv.empty()) envStrings.push_back(extraEnv);
        // Pointers are gathered only once envStrings is complete, since a later push_back could
        // move the strings and leave them dangling.
        std::vector<char*> envp;
        for (auto& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        return posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data());
    }

    // Opens a connection of its own for each question. A failure at any step counts as "no owner",
    // which lets the polling loop simply try again.
    bool HasOwner(const char* name) const {
        sd_bus* bus = nullptr;
        if (sd_bus_new(&bus) < 0) return false;
        // An int rather than a bool, because sd-bus writes a D-Bus boolean into an int.
        int has = 0;
        if (sd_bus_set_address(bus, address_.c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0 &&
            sd_bus_start(bus) >= 0) {
            sd_bus_message* reply = nullptr;
            if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   "NameHasOwner", nullptr, &reply, "s", name) >= 0)
                sd_bus_message_read(reply, "b", &has);
            sd_bus_message_unref(reply);
        }
        sd_bus_flush_close_unref(bus);
        return has != 0;
    }

    pid_t daemon_ = 0, mock_ = 0;
    std::string address_;
};

// Skips (or, in CI, fails) the test when the bus cannot run here.
#define PINDRIFT_NEED_PRIVATE_BUS()                                                              \
    do {                                                                                         \
        const std::string missing = TestSupport::PrivateBus::Missing();                          \
        if (!missing.empty()) {                                                                  \
            if (std::getenv("CI")) FAIL() << missing << " (scripts/setup.sh installs it)";      \
            GTEST_SKIP() << "no private session bus here: " << missing;                          \
        }                                                                                        \
    } while (false)

}  // namespace TestSupport
