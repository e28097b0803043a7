/*
 * Answers a desktop's system requests without needing a display: clipboard text is held in memory,
 * web addresses go to an external opener program, and the locale and machine identifier are read
 * from the environment and from files. The opener and the list of identifier files come from the
 * options given at construction. OpenUrl starts the opener only after IsWebAddress has accepted
 * the address.
 */
#include "platform/desktop/DesktopServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace Platform::Desktop {
namespace {

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// The first entry of a ':' list that names a language, without ".encoding" or "@modifier".
std::string FirstLanguage(std::string_view list) {
    // "C:de_DE.UTF-8:en" skips "C" and gives "de_DE"; an entry that is empty once cut is skipped
    // too.
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        std::string_view entry = list.substr(0, colon);
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        entry = entry.substr(0, entry.find_first_of(".@"));
        if (!entry.empty() && entry != "C" && entry != "POSIX") return std::string(entry);
    }
    return {};
}

}  // namespace

DesktopServices::DesktopServices(Options options) : options_(std::move(options)) {}

bool DesktopServices::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    return true;
}

bool DesktopServices::IsWebAddress(const std::string& url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    if (!web || url.size() <= (StartsWithNoCase(url, "https://") ? 8u : 7u)) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool DesktopServices::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Line("OpenUrl: refused, not a web address: " + url);
        return false;
    }
    // No shell: the address is one argument, whatever characters it holds.
    std::string program = options_.opener, address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno. Success means the opener
    // started, not that a page opened.
    const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Line("OpenUrl: cannot start " + program + " (" + std::strerror(failed) + ")");
        return false;
    }
    // The handler may take a while to hand over to the browser; reap it without waiting.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string DesktopServices::PreferredLocale() const {
    for (const char* variable : {"LANG", "LANGUAGE"}) {
        if (const char* value = std::getenv(variable)) {
            std::string language = FirstLanguage(value);
            if (!language.empty()) return language;
        }
    }
    return {};
}

std::string DesktopServices::MachineId() const {
    for (const std::string& path : options_.machineIdFiles) {
        std::ifstream file(path);
        std::string id;
        // Reading with >> stops at white space, so the trailing newline stays out of the
        // identifier; a missing or empty file leads on to the next.
        if (file >> id && !id.empty()) return id;
    }
    return {};
}

}  // namespace Platform::Desktop
