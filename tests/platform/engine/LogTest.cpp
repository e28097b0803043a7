/*
 * Checks which lines the log passes on, by installing a sink that collects them in a local vector.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, LinesReachTheSinkExactlyAsGivenIncludingChinese) {
    std::vector<std::string> lines;
    // The sink is a plain function with a user pointer, so the vector travels through that
    // pointer. Each view is copied into a string.
    Platform::Log::SetSink([](std::string_view l, void* u) { static_cast<std::vector<std::string>*>(u)->emplace_back(l); },
                           &lines);
    Platform::Log::Line("关卡开始12");
    Platform::Log::Line("step complete");
    // The sink is shared state and points at a local, so it must be taken out before the test
    // returns.
    Platform::Log::SetSink(nullptr, nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"关卡开始12", "step complete"}));
}

TEST(Log, DebugLinesAreWrittenOnlyWhileTheDebugLevelIsOn) {
    std::vector<std::string> lines;
    Platform::Log::SetSink([](std::string_view l, void* u) { static_cast<std::vector<std::string>*>(u)->emplace_back(l); },
                           &lines);
    ASSERT_FALSE(Platform::Log::DebugEnabled()) << "off unless asked for";
    Platform::Log::Debug("step complete");
    Platform::Log::SetDebug(true);
    Platform::Log::Debug("step complete");
    Platform::Log::SetDebug(false);
    Platform::Log::Debug("step complete");
    Platform::Log::SetSink(nullptr, nullptr);
    // Of three identical debug lines, the one sent while the level was on arrives.
    EXPECT_EQ(lines, (std::vector<std::string>{"step complete"}));
}

}  // namespace
