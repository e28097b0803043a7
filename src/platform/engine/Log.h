#pragma once
// The platform log: one line per entry on standard output, the text exactly as given. Any thread
// may log; lines never interleave. Lines are held for at most kHoldAtMost and then written
// together (a write to a file of every line was a tenth of the frame's time in quick play); the
// engine writes what is due at the end of every frame, and what is held is written at exit, at a
// fatal line and on Flush.
#include <chrono>
#include <cstddef>
#include <string_view>

namespace Platform::Log {

inline constexpr std::chrono::milliseconds kHoldAtMost{50};
// Held lines are written before they would pass this many bytes: a copy that holds them too
// (the log file) keeps this much room, so holding allocates nothing once it has started.
inline constexpr std::size_t kHeldBytesAtMost = 64 * 1024;

void Line(std::string_view text);

// A line repeated at every step of play (a turn of the ring, ...): written as Line writes it, but
// only while the debug level is on. Off by default, so the log stays readable.
void Debug(std::string_view text);
void SetDebug(bool on);
bool DebugEnabled();

// A wiring error of the program (a service used before the app set it): the line, then abort.
[[noreturn]] void Fatal(std::string_view text);

// Writes every held line now (standard output and the copy).
void Flush();
// Writes the held lines once the oldest has waited kHoldAtMost by the steady clock's reading
// `now` (the frame passes its own); cheap when nothing is held.
void FlushIfDue(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

// Tests capture the log instead of standard output; nullptr restores it. A sink gets each line
// as it comes.
using Sink = void (*)(std::string_view line, void* user);
void SetSink(Sink sink, void* user);

// Every line also goes to a copy (the desktop's log file: a game started from a menu has no
// terminal); nullptr stops it. Called under the log's lock, one line at a time; flush is called
// (under the lock too) when the held lines are written, for the copy to write what it holds.
using Flusher = void (*)(void* user);
void SetCopy(Sink copy, Flusher flush, void* user);

}  // namespace Platform::Log
