#pragma once
// Starts a program with an argument list (no shell, so no text is ever parsed as a command line)
// and waits for it.
#include <string>
#include <vector>

namespace Platform::Desktop {

// The exit status, or -1 (logged) when it could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& argv);

}  // namespace Platform::Desktop
