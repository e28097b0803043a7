#include "platform/engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace Platform::Log {
namespace {
Sink g_sink = nullptr;
void* g_user = nullptr;
}  // namespace

void Line(std::string_view text) {
    if (g_sink) {
        g_sink(text, g_user);
        return;
    }
    // Written in one call so lines from the game never interleave mid-line.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Fatal(std::string_view text) {
    // Also on stderr: a captured log may never be shown.
    Line(text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

void SetSink(Sink sink, void* user) {
    g_sink = sink;
    g_user = user;
}

}  // namespace Platform::Log
