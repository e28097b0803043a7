#pragma once
// The system services a desktop has without any display: web addresses opened by the system's
// opener, the locale from the environment, the machine's identifier from its files, and a
// clipboard kept in memory. Headless runs use these; the windowed services build on them.
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform::Desktop {

class DesktopServices : public SystemServices {
public:
    struct Options {
        std::string opener = "xdg-open";  // started with the address as its only argument
        std::vector<std::string> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    };
    DesktopServices() : DesktopServices(Options{}) {}
    explicit DesktopServices(Options options);

    // Keeps the text in memory: there is no display to hold it.
    bool SetClipboardText(const std::string& text) override;
    // Only http and https addresses without spaces or control characters are opened.
    bool OpenUrl(const std::string& url) override;
    // The first of LANG, then LANGUAGE's list, that names a language ("C" and "POSIX" name
    // none), without its encoding or modifier: "de_DE.UTF-8" is "de_DE".
    std::string PreferredLocale() const override;
    std::string MachineId() const override;

    // What the clipboard holds when it is kept in memory.
    const std::string& HeldClipboardText() const { return clipboard_; }

    static bool IsWebAddress(const std::string& url);

protected:
    void HoldClipboardText(const std::string& text) { clipboard_ = text; }

private:
    Options options_;
    std::string clipboard_;
};

}  // namespace Platform::Desktop
