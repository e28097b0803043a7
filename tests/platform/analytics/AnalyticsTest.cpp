#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "support/AnalyticsLog.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "platform/analytics/Sha256.h"
#include "platform/desktop/FileStorage.h"

namespace {

using namespace Platform;

TEST(Sha256, MatchesPublishedVectors) {
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // An empty message still makes one block, all padding and length, so it has a digest of its
    // own.
    EXPECT_EQ(ToHex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // 56 bytes: the padding spills into a second block.
    EXPECT_EQ(ToHex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // RFC 4231, test case 2.
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(AppSpecificId, IsStableAndNeverTheRawIdentifier) {
    const std::string raw = "0123456789abcdef0123456789abcdef";
    const std::string id = AppSpecificId(raw);
    EXPECT_EQ(id, AppSpecificId(raw));
    // 64 characters is what a 32-byte digest takes in hex, so the 32-character input cannot have
    // passed through unchanged.
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(id.find(raw), std::string::npos);
    EXPECT_NE(id, AppSpecificId("another machine"));
    // A hash of the empty string would be one and the same id for every machine without an
    // identifier, so empty input gives an empty id.
    EXPECT_EQ(AppSpecificId(""), "");
}

TEST(LocalAnalytics, AppendsOneJsonObjectPerEvent) {
    TestSupport::ScratchFolder dir;
    Desktop::FileStorage files(dir.Path());
    LocalAnalytics analytics(files, "analytics.jsonl");
    DependencyStatus status = DependencyStatus::UnavailableOther;
    analytics.CheckDependencies([&](DependencyStatus s, const std::string&) { status = s; });
    EXPECT_EQ(status, DependencyStatus::Available);
    analytics.SetUserId("abc");
    analytics.LogEvent("start7", "start7", 1.0);
    analytics.LogEvent("fail7", "fail7", 1.0);
    analytics.Flush();
    std::ifstream in(dir.Path() / "analytics.jsonl");
    std::string line;
    std::vector<nlohmann::json> events;
    while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "start7");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"start7", 1.0}}));
    EXPECT_EQ(events[0]["user"], "abc");
    EXPECT_EQ(events[1]["name"], "fail7");
}

TEST(LocalAnalytics, UnopenableFileIsUnavailableWithTheReasonAndEventsThrow) {
    TestSupport::ScratchFolder dir;
    // Nothing creates this folder, so the log cannot be opened inside it.
    Desktop::FileStorage files(dir.Path() / "missing-folder");
    LocalAnalytics analytics(files, "analytics.jsonl");
    DependencyStatus status = DependencyStatus::Available;
    std::string why;
    analytics.CheckDependencies([&](DependencyStatus s, const std::string& w) {
        status = s;
        why = w;
    });
    EXPECT_NE(status, DependencyStatus::Available);
    EXPECT_NE(why.find("missing-folder"), std::string::npos);
    try {
        analytics.LogEvent("start1", "start1", 1.0);
        // Reached only when LogEvent returns normally. By default ADD_FAILURE records the failure
        // without throwing, so it does not end up in the handler below.
        ADD_FAILURE() << "an event that cannot be kept throws";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing-folder/analytics.jsonl"), std::string::npos) << e.what();
    }
}

// The log is written without a JSON document; each piece must read back as the same value and be
// written as a JSON document writes it, so parsing a line and writing it again changes no byte.
TEST(AnalyticsJson, StringsAndNumbersAreWrittenAsAJsonDocumentWritesThem) {
    // The explicit lengths keep what a plain literal would lose: 4 characters, the NUL and 7 more
    // make 12, where the constructor without a length would stop at 4.
    for (const std::string& text : std::vector<std::string>{"start7", "quote \" and \\ back", "\b\f\n\r\t", std::string("\x01\x1f\x7f", 3),
                                    std::string("nul \0 inside", 12), "日本語 und Ümlaute", "emoji 😀"}) {
        std::string out;
        AppendJsonString(out, text);
        EXPECT_EQ(out, nlohmann::json(text).dump()) << text;
    }
    // The values lie on both sides of the points where the JSON library turns from plain digits to
    // an exponent, and include the smallest and largest doubles. NaN and infinity have no JSON
    // form and are dumped as null.
    for (const double v : {1.0, 0.5, -2.25, 100.0, 0.1, 1.0 / 3, 3.14159, 1e15, 1e16, 123456789012345.0, 1234567890123456.0,
                           0.001, 1e-4, 1e-5, 1.5e-7, -0.0, 0.0, 1e300, -1e-300, 5e-324, 1.7976931348623157e308,
                           std::nan(""), HUGE_VAL}) {
        std::string out;
        AppendJsonNumber(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump()) << v;
    }
    // Each is malformed UTF-8 in its own way: a byte that never occurs, an overlong form, a
    // three-byte character cut after two, a surrogate, and a code point above U+10FFFF.
    for (const std::string& bad : std::vector<std::string>{"\xff", "\xc0\xaf", "cut \xe6\x97", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        std::string out;
        EXPECT_THROW(AppendJsonString(out, bad), std::runtime_error) << bad;
    }
}

// Whole numbers below 1e15 are written from their integer; the ones beside that range, and
// parameters other than the event's name, go the general way. All read as a JSON document writes.
TEST(AnalyticsJson, WholeNumbersAndOtherParametersAreWrittenAsAJsonDocumentWritesThem) {
    for (const double v : {-1.0, -7.0, 2.0, 999999999999999.0, -999999999999999.0, 1e14, -1e15, 4503599627370496.0,
                           9007199254740993.0, 1.5, -0.5}) {
        std::string out;
        AppendJsonNumber(out, v);
        EXPECT_EQ(out, nlohmann::json(v).dump()) << v;
    }
    TestSupport::ScratchFolder dir;
    Desktop::FileStorage files(dir.Path());
    LocalAnalytics analytics(files, "analytics.jsonl");
    analytics.LogEvent("fail3", "fail3", 1.0);
    analytics.LogEvent("fail3", "tries \"x\"", -4.0);
    analytics.Flush();
    std::ifstream in(dir.Path() / "analytics.jsonl");
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"fail3", 1.0}}));
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"tries \"x\"", -4.0}}));
}

// The user id is escaped once when it is set; one that is not UTF-8 fails every event, as the
// escape at each event did, until a valid id replaces it.
TEST(LocalAnalytics, AUserIdThatIsNotUtf8FailsEveryEventUntilReplaced) {
    TestSupport::ScratchFolder dir;
    Desktop::FileStorage files(dir.Path());
    LocalAnalytics analytics(files, "analytics.jsonl");
    analytics.SetUserId("bad \xff");
    EXPECT_THROW(analytics.LogEvent("start1", "start1", 1.0), std::runtime_error);
    EXPECT_THROW(analytics.LogEvent("fail1", "fail1", 1.0), std::runtime_error);
    analytics.SetUserId("good \"one\"");
    analytics.LogEvent("level1", "level1", 1.0);
    analytics.SetUserId("");
    analytics.LogEvent("start2", "start2", 1.0);
    analytics.Flush();
    std::ifstream in(dir.Path() / "analytics.jsonl");
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "level1");
    EXPECT_EQ(events[0]["user"], "good \"one\"");
    EXPECT_FALSE(events[1].contains("user"));
}

TEST(LocalAnalytics, LinesReadBackAsTheyAreWrittenWithUserAndProperties) {
    TestSupport::ScratchFolder dir;
    Desktop::FileStorage files(dir.Path());
    LocalAnalytics analytics(files, "analytics.jsonl");
    analytics.LogEvent("fail3", "fail3", 1.0);
    analytics.SetUserId("ab\"c");
    analytics.SetUserProperty("sign_up_method", "Google");
    analytics.SetUserProperty("a \"first\"", "x");
    analytics.SetUserProperty("sign_up_method", "Mail");
    analytics.LogEvent("level12", "level12", 0.25);
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("start13", "start13", 1.0);
    analytics.Flush();
    std::ifstream in(dir.Path() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(nlohmann::json::parse(line).dump(), line);
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_FALSE(first.contains("user"));
    EXPECT_FALSE(first.contains("userProperties"));
    const nlohmann::json second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["params"], (nlohmann::json{{"level12", 0.25}}));
    EXPECT_EQ(second["user"], "ab\"c");
    EXPECT_EQ(second["userProperties"], (nlohmann::json{{"a \"first\"", "x"}, {"sign_up_method", "Mail"}}));
    EXPECT_EQ(second["time"].get<std::string>().size(), std::string("2026-12-22T21:00:00Z").size());
}

// A full disk cuts the held events short and loses them; the events after it are written one by
// one, each throwing while it cannot be kept, and each on its own line; once one is kept, events
// are held again.
TEST(LocalAnalytics, EventsAfterAFailedWriteAreKeptOnLinesOfTheirOwn) {
    TestSupport::ScratchFolder dir;
    Desktop::FileStorage files(dir.Path());
    LocalAnalytics analytics(files, "analytics.jsonl");
    analytics.LogEvent("start1", "start1", 1.0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "analytics.jsonl")) << "held, not written yet";
    analytics.Flush();
    const auto size = std::filesystem::file_size(dir.Path() / "analytics.jsonl");
    {
        TestSupport::FileSizeLimit full(size + 10);
        analytics.LogEvent("fail1", "fail1", 1.0);
        analytics.LogEvent("start1", "start1", 1.0);
        try {
            analytics.Flush();
            ADD_FAILURE() << "a write that cannot be made throws";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("(2 events lost)"), std::string::npos) << e.what();
        }
        EXPECT_THROW(analytics.LogEvent("fail1", "fail1", 1.0), std::runtime_error);
    }
    analytics.LogEvent("level1", "level1", 1.0);
    EXPECT_EQ(TestSupport::EventNames(dir.Path()).back(), "level1") << "written at once after a failure";
    analytics.LogEvent("start2", "start2", 1.0);
    EXPECT_EQ(TestSupport::EventNames(dir.Path()).back(), "level1") << "held again once one was kept";
    analytics.Flush();
    std::ifstream in(dir.Path() / "analytics.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        names.push_back(event.is_discarded() ? "torn" : event["name"].get<std::string>());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"start1", "torn", "level1", "start2"}));
}

// Held events wait for at most the hold: the first frame whose clock has passed it writes them,
// and a still window is asked to wake for it; the end of the service writes what is left.
TEST(LocalAnalytics, HeldEventsAreWrittenWhenDueAndAtTheEnd) {
    TestSupport::ScratchFolder dir;
    Desktop::FileStorage files(dir.Path());
    Time time;
    {
        LocalAnalytics analytics(files, "analytics.jsonl");
        EXPECT_FALSE(analytics.SecondsToWork(time).has_value()) << "nothing held, nothing due";
        time.clock = std::chrono::steady_clock::now();
        analytics.LogEvent("start1", "start1", 1.0);
        const std::optional<double> due = analytics.SecondsToWork(time);
        ASSERT_TRUE(due.has_value());
        EXPECT_LE(*due, std::chrono::duration<double>(LocalAnalytics::kHoldAtMost).count());
        std::this_thread::sleep_for(LocalAnalytics::kHoldAtMost);
        analytics.Advance(time);  // a frame that began before the event: not due by its clock
        EXPECT_TRUE(TestSupport::EventNames(dir.Path()).empty());
        EXPECT_EQ(analytics.SecondsToWork(time), 0.0);
        time.clock = std::chrono::steady_clock::now();
        analytics.Advance(time);
        EXPECT_EQ(TestSupport::EventNames(dir.Path()), (std::vector<std::string>{"start1"}));
        EXPECT_FALSE(analytics.SecondsToWork(time).has_value());
        analytics.LogEvent("fail1", "fail1", 1.0);
        analytics.Advance(time);  // not due yet
        EXPECT_EQ(TestSupport::EventNames(dir.Path()).size(), 1u);
        analytics.Settle();  // going to the background
        EXPECT_EQ(TestSupport::EventNames(dir.Path()), (std::vector<std::string>{"start1", "fail1"}));
        analytics.LogEvent("start1", "start1", 1.0);
    }
    EXPECT_EQ(TestSupport::EventNames(dir.Path()), (std::vector<std::string>{"start1", "fail1", "start1"}));
}

// More events than the room holds are written as the room fills, in order, none lost.
TEST(LocalAnalytics, EventsBeyondTheRoomAreWrittenInOrder) {
    TestSupport::ScratchFolder dir;
    Desktop::FileStorage files(dir.Path());
    LocalAnalytics analytics(files, "analytics.jsonl");
    std::vector<std::string> sent;
    for (int i = 0; i < 400; ++i) {
        sent.push_back("level" + std::to_string(i));
        analytics.LogEvent(sent.back(), sent.back(), 1.0);
    }
    EXPECT_GT(TestSupport::EventNames(dir.Path()).size(), 0u) << "400 events outgrow the room";
    EXPECT_LT(TestSupport::EventNames(dir.Path()).size(), sent.size());
    analytics.Flush();
    EXPECT_EQ(TestSupport::EventNames(dir.Path()), sent);
}

}  // namespace
