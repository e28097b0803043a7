#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace Platform::Log {
namespace {
using Clock = std::chrono::steady_clock;

// Lines come from the frame thread and the storage writer's thread.
std::mutex g_mutex;
Sink g_sink = nullptr;
void* g_user = nullptr;
Sink g_copy = nullptr;
Flusher g_copyFlush = nullptr;
void* g_copyUser = nullptr;
std::string g_held;  // standard output's lines not yet written
std::size_t g_heldBytes = 0;  // held here or in the copy
Clock::time_point g_heldSince;
// Whether anything waits (here or in the copy), and when the oldest line is due: read at every
// frame's end without the lock, which is taken only once something is due.
std::atomic<bool> g_holding{false};
std::atomic<Clock::rep> g_dueAt{0};
// Read by any thread that logs, set once by the app: an atomic rather than a session value.
std::atomic<bool> g_debug{false};

// Under the lock.
void WriteHeld() {
    if (!g_held.empty()) {
        std::fwrite(g_held.data(), 1, g_held.size(), stdout);
        std::fflush(stdout);
        g_held.clear();
    }
    if (g_copyFlush) g_copyFlush(g_copyUser);
    g_heldBytes = 0;
    g_holding.store(false, std::memory_order_relaxed);
}

// What is held when the process ends normally is written then.
struct WriteAtExit {
    ~WriteAtExit() { Flush(); }
} g_writeAtExit;
}  // namespace

void Line(std::string_view text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink && !g_copy) {
        g_sink(text, g_user);
        return;
    }
    // What is held never passes its room (a longer line alone aside), so holding allocates only
    // once, however many lines come before they are due.
    const std::size_t size = text.size() + 1;
    if (g_heldBytes > 0 && g_heldBytes + size > kHeldBytesAtMost) WriteHeld();
    if (g_copy) g_copy(text, g_copyUser);
    if (g_sink) {
        g_sink(text, g_user);
    } else {
        if (g_held.capacity() < kHeldBytesAtMost) g_held.reserve(kHeldBytesAtMost);
        g_held.append(text);
        g_held += '\n';
    }
    g_heldBytes += size;
    const Clock::time_point now = Clock::now();
    if (!g_holding.load(std::memory_order_relaxed)) {
        g_heldSince = now;
        g_dueAt.store((now + kHoldAtMost).time_since_epoch().count(), std::memory_order_relaxed);
        g_holding.store(true, std::memory_order_relaxed);
    } else if (now - g_heldSince >= kHoldAtMost) {
        WriteHeld();
    }
}

void Debug(std::string_view text) {
    if (g_debug.load(std::memory_order_relaxed)) Line(text);
}

void SetDebug(bool on) { g_debug.store(on, std::memory_order_relaxed); }

bool DebugEnabled() { return g_debug.load(std::memory_order_relaxed); }

void Fatal(std::string_view text) {
    // Also on stderr: a captured log may never be shown.
    Line(text);
    Flush();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

void Flush() {
    if (!g_holding.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    WriteHeld();
}

void FlushIfDue(Clock::time_point now) {
    if (!g_holding.load(std::memory_order_relaxed)) return;
    if (now.time_since_epoch().count() < g_dueAt.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_holding.load(std::memory_order_relaxed) && now - g_heldSince >= kHoldAtMost) WriteHeld();
}

void SetCopy(Sink copy, Flusher flush, void* user) {
    std::lock_guard<std::mutex> lock(g_mutex);
    WriteHeld();  // what the old copy holds goes to it, not to the new one
    g_copy = copy;
    g_copyFlush = flush;
    g_copyUser = user;
}

void SetSink(Sink sink, void* user) {
    std::lock_guard<std::mutex> lock(g_mutex);
    WriteHeld();  // lines held for standard output stay in their order
    g_sink = sink;
    g_user = user;
}

}  // namespace Platform::Log
