#pragma once
// Collects the platform log while alive, so tests can check what was reported.
#include "platform/engine/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class LogCapture {
public:
    LogCapture() {
        Platform::Log::SetSink([](std::string_view line, void* self) {
            static_cast<LogCapture*>(self)->lines_.emplace_back(line);
        }, this);
    }
    ~LogCapture() { Platform::Log::SetSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    // The first line holding both parts, or "" when no line does.
    std::string LineWith(std::string_view part, std::string_view other = "") const {
        for (const std::string& line : lines_) {
            if (line.find(part) != std::string::npos && line.find(other) != std::string::npos) {
                return line;
            }
        }
        return "";
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace TestSupport
