#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Platform::Log {
namespace {
// Lines come from the frame thread and the storage writer's thread.
std::mutex g_mutex;
Sink g_sink = nullptr;
void* g_user = nullptr;
Sink g_copy = nullptr;
void* g_copyUser = nullptr;
// Read by any thread that logs, set once by the app: an atomic rather than a session value.
std::atomic<bool> g_debug{false};
}  // namespace

void Line(std::string_view text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_copy) g_copy(text, g_copyUser);
    if (g_sink) {
        g_sink(text, g_user);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Debug(std::string_view text) {
    if (g_debug.load(std::memory_order_relaxed)) Line(text);
}

void SetDebug(bool on) { g_debug.store(on, std::memory_order_relaxed); }

bool DebugEnabled() { return g_debug.load(std::memory_order_relaxed); }

void Fatal(std::string_view text) {
    // Also on stderr: a captured log may never be shown.
    Line(text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

void SetCopy(Sink copy, void* user) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_copy = copy;
    g_copyUser = user;
}

void SetSink(Sink sink, void* user) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = sink;
    g_user = user;
}

}  // namespace Platform::Log
