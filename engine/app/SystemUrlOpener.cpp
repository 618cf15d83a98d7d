#include "engine/app/SystemUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace gw {

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() {
    // Children still running are left to finish; the system reaps them with us.
    for (const Child& child : children_) waitpid(child.pid, nullptr, WNOHANG);
}

bool SystemUrlOpener::Launch(const std::string& url, Finished finished) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The opener's chatter must not mix with the automation output on stdout.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back({pid, std::move(finished)});
    return true;
}

void SystemUrlOpener::Poll() {
    std::vector<std::pair<Finished, bool>> ended;
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        // A child reaped elsewhere (done < 0) cannot tell: taken as shown.
        const bool opened = done < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (!opened) Log::Warning(program_ + " could not open the address (status " + std::to_string(status) + ")");
        if (it->finished) ended.emplace_back(std::move(it->finished), opened);
        it = children_.erase(it);
    }
    // After the walk: a call may open another address.
    for (auto& [finished, opened] : ended) finished(opened);
}

}  // namespace gw
