#pragma once
// Clipboard, web addresses, locale and machine identity. Headless runs keep the clipboard in
// memory (there is no video to hold it).
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform::Sdl {

class SdlSystemServices final : public SystemServices {
public:
    struct Options {
        bool headless = false;
        std::string opener = "xdg-open";  // started with the address as its only argument
        std::vector<std::string> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    };
    SdlSystemServices() : SdlSystemServices(Options{}) {}
    explicit SdlSystemServices(Options options);

    bool SetClipboardText(const std::string& text) override;
    // Only http and https addresses without spaces or control characters are opened.
    bool OpenUrl(const std::string& url) override;
    std::string PreferredLocale() const override;
    std::string MachineId() const override;

    // What the clipboard holds when it is kept in memory.
    const std::string& HeldClipboardText() const { return clipboard_; }

    static bool IsWebAddress(const std::string& url);

private:
    Options options_;
    std::string clipboard_;
    bool warnedClipboard_ = false;
};

}  // namespace Platform::Sdl
