// The desktop's reminders against a private session bus with a stand-in notification server,
// and a session scheduler that records its argument lists.
#include "platform/desktop/DesktopNotifications.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/PrivateBus.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::Desktop::DesktopNotifications;
using Platform::Reminder;
using Words = std::vector<std::string>;

// Gives each test its own scratch folder, log capture and settable clock. A shell script takes the
// place of the session scheduler and of the command that stops timers, so a test reads the exact
// argument lists from a file and moves time by adding to now, without waiting.
class DesktopRemindersTest : public ::testing::Test {
protected:
    TestSupport::ScratchFolder scratch;
    TestSupport::LogCapture log;
    double now = 1000;  // the wall clock the backend reads
    fs::path recorder, record;

    void SetUp() override {
        // The scheduler stand-in writes each argument on a line of its own, then a separator.
        recorder = scratch.Path() / "scheduler";
        // Must be the recorder's path plus ".log", because the script appends to "$0.log".
        record = scratch.Path() / "scheduler.log";
        // The quotes around "$@" keep an argument with spaces on one line. An argument holding a
        // line break would come back as two words.
        TestSupport::WriteFile(recorder, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >>\"$0.log\"\n"
                                         "echo ---- >>\"$0.log\"\n");
        chmod(recorder.c_str(), 0755);
    }
    Platform::Desktop::DesktopNotificationOptions Options(const std::string& bus, bool scheduler = true) {
        Platform::Desktop::DesktopNotificationOptions o;
        o.busAddress = bus;
        o.scheduler = {recorder.string()};
        // The same script with a first word of its own, so cancelling lands in the same record and
        // can be told from starting a timer.
        o.stopper = {recorder.string(), "stop"};
        o.schedulerPresent = scheduler;
        // Reads the field at each call, so adding to now moves a backend that is already built.
        // The lambda holds this, so the backend must not outlive the fixture.
        o.clock = [this] { return now; };
        return o;
    }
    // The argument lists the scheduler was started with, in order.
    std::vector<Words> Recorded() const {
        std::vector<Words> calls(1);
        std::istringstream in(TestSupport::ReadFile(record));
        for (std::string line; std::getline(in, line);) {
            if (line == "----")
                calls.emplace_back();
            else
                calls.back().push_back(line);
        }
        // Each call ends with a separator, which opens a further list, so the last one is always
        // empty. Two calls make three lists, of which two are returned; an empty record gives no
        // calls.
        calls.pop_back();
        return calls;
    }
    // The delay is in seconds, counted from the moment of Schedule.
    static Reminder Make(double delay, std::string text) { return {delay, "Time to play!", std::move(text), {1, 0.3f, 0.15f, 1}}; }
};

TEST_F(DesktopRemindersTest, DueRemindersAreShownAndThoseLeftAtQuitBecomeUserTimers) {
    PINDRIFT_NEED_PRIVATE_BUS();
    TestSupport::PrivateBus bus;
    ASSERT_EQ(bus.Start(), "");
    {
        // Built before the notification server starts, so it finds a bus but no service on it.
        DesktopNotifications without(Options(bus.Address()));
        EXPECT_FALSE(without.HasNotificationService());
        EXPECT_NE(log.LineWith("Reminders: no notification service on the session bus"), "");
    }
    const fs::path calls = scratch.Path() / "server.log";
    ASSERT_EQ(bus.StartNotificationServer(calls), "");
    // Drops the line the first backend logged, so that the check for an empty log speaks for the
    // second one alone.
    log.Clear();
    DesktopNotifications reminders(Options(bus.Address()));
    ASSERT_TRUE(reminders.HasNotificationService());
    EXPECT_TRUE(log.Lines().empty());

    // A text sent straight over the bus keeps its dollar sign as it is; only the timer command has
    // to double it.
    reminders.Schedule(Make(10, "Come back $HOME"));
    reminders.Schedule(Make(100, "-1 life"));
    reminders.Schedule(Make(1000, "A new level"));
    // The clock stands at 1009, one second short of the first reminder, due at 1010.
    now += 9;
    reminders.Advance({});
    EXPECT_EQ(TestSupport::ReadFile(calls).find(" Notify "), std::string::npos) << "none is due yet";
    now += 41;  // 50 s after scheduling
    reminders.Advance({});
    EXPECT_NE(TestSupport::ReadFile(calls).find(
                  R"(Notify "Pindrift" 0 "appointment-soon" "Time to play!" "Come back $HOME" [] {} -1)"),
              std::string::npos)
        << TestSupport::ReadFile(calls);
    // The clock is at 1050, so the reminders due at 1100 and 2000 are still waiting.
    EXPECT_EQ(reminders.PendingCount(), 2u);

    reminders.HandOver();
    const std::vector<Words> recorded = Recorded();
    ASSERT_EQ(recorded.size(), 2u);
    // The timer gets the time left, not the original delay: 1100 - 1050 = 50 s. The first "--"
    // ends the scheduler's own options and the second those of busctl, so a text such as "-1 life"
    // is not read as an option. The two zeros after the text are the lengths of the empty action
    // and hint arrays.
    EXPECT_EQ(recorded[0], (Words{"--unit=pindrift-reminder-1", "--description=Pindrift reminder", "--on-active=50s",
                                  "--timer-property=AccuracySec=1s", "--timer-property=RemainAfterElapse=no",
                                  "--collect", "--quiet", "--", "busctl", "--user", "--", "call",
                                  "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "Notify", "susssasa{sv}i", "Pindrift", "0",
                                  "appointment-soon", "Time to play!", "-1 life", "0", "0", "-1"}));
    EXPECT_EQ(recorded[1][0], "--unit=pindrift-reminder-2");
    // Due at 2000 with the clock at 1050.
    EXPECT_EQ(recorded[1][2], "--on-active=950s");
    // What the scheduler has taken over leaves the list, so a later Advance cannot show it a
    // second time.
    EXPECT_EQ(reminders.PendingCount(), 0u);
    EXPECT_NE(log.LineWith("Reminders: 2 left with the session scheduler"), "");
}

TEST_F(DesktopRemindersTest, ATextIsOneArgumentWhateverItHoldsAndItsDollarSignsStayLiteral) {
    DesktopNotifications reminders(Options("unix:path=/nonexistent/bus"));
    const Words command = reminders.TimerCommand(3, Make(0, "a $b; rm -rf ~ 'q' \"w\"\nx"), 0.2);
    EXPECT_EQ(command[1], "--unit=pindrift-reminder-3");
    EXPECT_EQ(command[3], "--on-active=1s") << "at least a second";
    // The text is followed by three more arguments, "0", "0" and "-1", hence the fourth from the
    // end. systemd expands variables in a command line and reads $$ as one dollar sign, so the
    // dollar is doubled while quotes, semicolon and line break stay as they are.
    EXPECT_EQ(command[command.size() - 4], "a $$b; rm -rf ~ 'q' \"w\"\nx");
}

TEST_F(DesktopRemindersTest, CancelAllRemovesThemWhereverTheyArePending) {
    DesktopNotifications reminders(Options("unix:path=/nonexistent/bus"));
    reminders.Schedule(Make(10, "soon"));
    reminders.Schedule(Make(20, "later"));
    reminders.CancelAll();
    EXPECT_EQ(reminders.PendingCount(), 0u);
    // Past both due times, 1010 and 1020, so a reminder that survived CancelAll would show up in
    // Advance or HandOver.
    now += 100;
    reminders.Advance({});
    reminders.HandOver();
    // One stop with a pattern covers any number of timers, also those left by an earlier run.
    // HandOver adds no call when nothing is pending.
    EXPECT_EQ(Recorded(), (std::vector<Words>{{"stop", "pindrift-reminder-*.timer"}})) << "nothing scheduled after";
}

TEST_F(DesktopRemindersTest, WithNeitherServiceOneLineSaysSoAndNothingFails) {
    {
        DesktopNotifications reminders(Options("unix:path=/nonexistent/bus", /*scheduler=*/false));
        reminders.Schedule(Make(1, "x"));
        // The first reminder is now overdue. With no way to show it, Advance lets it go without a
        // log line.
        now += 5;
        reminders.Advance({});
        reminders.CancelAll();
        // Still pending when the block ends, so the destructor has one reminder to account for;
        // that makes the second log line.
        reminders.Schedule(Make(1, "y"));
    }
    ASSERT_EQ(log.Lines().size(), 2u) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Lines()[0].starts_with("Reminders: no session bus"));
    EXPECT_TRUE(log.Lines()[0].ends_with("and no session scheduler; the game goes on without reminders"));
    EXPECT_EQ(log.Lines()[1], "Reminders: 1 pending at quit are dropped: no session scheduler");
    // The script was never started, not even by CancelAll, or its log would exist.
    EXPECT_FALSE(fs::exists(record));
}

}  // namespace
