/*
 * Follows analytics from the game's uploads to the service, with a fake service that records its
 * calls in order. SetUp installs the fake and a machine with a known id before it loads the scene,
 * because the dependency check is asked for during loading. The answer to that check waits until a
 * frame runs, so a test can act before it arrives. The tests then compare the recorded calls or
 * the captured log lines.
 */
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/LogCapture.h"
#include "services/DataManager.h"

namespace {

using namespace Platform;

class FakeAnalytics : public AnalyticsService {
public:
    // Read when the queued answer runs, not when the check is asked for, so a test can still
    // change it before the next frame.
    DependencyStatus answer = DependencyStatus::Available;
    bool failEvents = false;
    std::vector<std::string> calls;
    void CheckDependencies(std::function<void(DependencyStatus, const std::string&)> done) override {
        calls.push_back("check");
        // Queued on the engine, so the manager has to cope with a late answer. The task holds a
        // pointer to this fake, which must still exist when it runs.
        Engine::Current().RunOnMainThread([this, done] { done(answer, "because"); });
    }
    void SetCollectionEnabled(bool on) override { calls.push_back(on ? "collect" : "stop"); }
    void SetUserProperty(const std::string& n, const std::string& v) override { calls.push_back(n + "=" + v); }
    void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
    void LogEvent(const std::string& name, const std::string& param, double value) override {
        // Throws before recording, so a failed event leaves no trace in the calls.
        if (failEvents) throw std::runtime_error("down");
        calls.push_back("event " + name + " " + param + "=" + std::to_string(value));
    }
};

class FixedMachine : public SystemServices {
public:
    bool SetClipboardText(const std::string&) override { return false; }
    bool OpenUrl(const std::string&) override { return false; }
    std::string PreferredLocale() const override { return ""; }
    // A fixed id lets a test work out the expected user id itself.
    std::string MachineId() const override { return "machine-1234"; }
};

struct AnalyticsFixture : ::testing::Test {
    TestSupport::LogCapture log;
    FakeAnalytics analytics;
    FixedMachine machine;
    // Declared last and so destroyed first, while the fake service and the machine it was given
    // still exist.
    Engine engine{EngineConfig{}, nullptr, nullptr};
    void SetUp() override {
        AnalyticsService::SetCurrent(&analytics);
        engine.SetServices(&machine);
        engine.LoadScene([](Engine& e) {
            Object& o = e.CreateObject("Analytics");
            o.AddComponent<DataManager>();
            o.AddComponent<Trelvik::Plus::AnalyticsManager>();
        });
    }
    void TearDown() override {
        // The current service is a static pointer, which would outlive the fixture's fake if it
        // were not reset.
        AnalyticsService::SetCurrent(nullptr);
    }
};

TEST_F(AnalyticsFixture, EventsBeforeTheCheckCompletesStillGoOutAndTheUserIdIsAppSpecific) {
    DataManager::instance->DataUpload("start1");  // the check's answer is not back yet
    engine.Frame();
    const std::string user = "user " + AppSpecificId("machine-1234");
    // The check was made while loading and the event went out at once; the last three calls came
    // with the answer during the frame. std::to_string writes the value 1 with six decimals.
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"check", "event start1 start1=1.000000", "collect",
                                                         "sign_up_method=Google", user}));
}

TEST_F(AnalyticsFixture, FailedCheckLogsTheStatusAndSetsNoUser) {
    // A second manager whose check fails.
    analytics.answer = DependencyStatus::UnavailableMissing;
    // Drops the check recorded for the manager made in SetUp, so the one expected below belongs to
    // the second manager.
    analytics.calls.clear();
    engine.LoadScene([](Engine& e) { e.CreateObject("Again").AddComponent<Trelvik::Plus::AnalyticsManager>(); });
    engine.Frame();
    EXPECT_EQ(analytics.calls, (std::vector<std::string>{"check"}));
    EXPECT_NE(log.LineWith("analytics dependencies", "UnavailableMissing"), "");
}

TEST_F(AnalyticsFixture, AFailingServiceIsSwallowedWithOneLogLine) {
    analytics.failEvents = true;
    // The comparison is with the whole log, so lines from the setup have to go first. "down" is
    // the message of the exception the fake throws.
    log.Clear();
    EXPECT_NO_THROW(DataManager::instance->DataUpload("Share"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"AnalyticsFailed: down"}));
}

}  // namespace
