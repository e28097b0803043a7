#include "app/App.h"
#include "app/CommandLine.h"
#include "app/WebApp.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace Trelvik::Pindrift;
#ifdef __EMSCRIPTEN__
    // A page has no command line: its address carries the options.
    (void)argc;
    (void)argv;
    return RunInBrowser();
#else
    const CommandLineResult parsed = ParseCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s\n", parsed.error.c_str(), kHelpHint.data());
        return parsed.exitCode;
    }
    if (parsed.options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::puts(VersionLine().c_str());
        return 0;
    }
    if (parsed.options.dumpLevels) return DumpLevelTable();
    return Run(parsed.options);
#endif
}

#if defined(__SANITIZE_ADDRESS__)
// fontconfig 2.14 loses a few blocks while parsing its configuration, once per process. The SDL
// module that reads it is loaded after start-up, too late for LeakSanitizer to find the
// suppressions it carries (platform/sdl/FontCatalog.cpp), so the binary carries them too.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
