/*
 * Runs a program to its end and gives back its exit status, blocking the calling thread meanwhile.
 */
#include "platform/desktop/RunProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

extern char** environ;

namespace Platform::Desktop {

int RunProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    // The argument array wants writable char pointers, so they point into this copy, which must
    // not change before the spawn.
    std::vector<std::string> words = argv;
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, words[0].c_str(), nullptr, nullptr, pointers.data(), environ);
    if (failed != 0) {
        Log::Line("cannot start " + argv[0] + " (" + std::strerror(failed) + ")");
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave the child unreaped.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (!WIFEXITED(status)) {
        Log::Line(argv[0] + " did not exit normally");
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace Platform::Desktop
