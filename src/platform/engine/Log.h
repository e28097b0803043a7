#pragma once
// The platform log: one line per entry on standard output, the text exactly as given. Any thread
// may log; lines never interleave.
#include <string_view>

namespace Platform::Log {

void Line(std::string_view text);

// A line repeated at every step of play (a turn of the ring, ...): written as Line writes it, but
// only while the debug level is on. Off by default, so the log stays readable.
void Debug(std::string_view text);
void SetDebug(bool on);
bool DebugEnabled();

// A wiring error of the program (a service used before the app set it): the line, then abort.
[[noreturn]] void Fatal(std::string_view text);

// Tests capture the log instead of standard output; nullptr restores it.
using Sink = void (*)(std::string_view line, void* user);
void SetSink(Sink sink, void* user);

// Every line also goes to a copy (the desktop's log file: a game started from a menu has no
// terminal); nullptr stops it. Called under the log's lock, one line at a time.
void SetCopy(Sink copy, void* user);

}  // namespace Platform::Log
