#pragma once
// System services that keep what the game hands them: the clipboard's text, the addresses opened.
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace TestSupport {

class RecordingServices final : public Platform::SystemServices {
public:
    std::string clipboard;
    std::vector<std::string> opened;
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::string PreferredLocale() const override { return ""; }
    std::string MachineId() const override { return ""; }
};

}  // namespace TestSupport
