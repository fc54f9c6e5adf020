/*
 * Starts programs with posix_spawn, which takes the program and its arguments separately, so no
 * shell interprets them. Both public functions go through spawn: startProgram drops the process
 * id, while readProgramOutput connects the child's standard output to a pipe, reads it to the end
 * and then collects the exit status. Reading comes before waiting because a child that fills the
 * pipe blocks until it is read.
 */
#include "platform/sys/ProgramStart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace qm::sys {

namespace {

enum class Lookup { ExactPath, SearchPath };

// posix_spawn wants a writable argument vector; the strings it points into outlive the call.
std::vector<char*> argumentVector(std::string& program, std::vector<std::string>& arguments)
{
    std::vector<char*> argv{program.data()};
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
};

std::optional<pid_t> spawn(Lookup lookup, std::string program, std::vector<std::string> arguments,
                           const posix_spawn_file_actions_t* actions)
{
    std::vector<char*> argv = argumentVector(program, arguments);
    pid_t pid = 0;
    const int error = lookup == Lookup::SearchPath
        ? posix_spawnp(&pid, program.c_str(), actions, nullptr, argv.data(), environ)
        : posix_spawn(&pid, program.c_str(), actions, nullptr, argv.data(), environ);
    if (error != 0)
        return std::nullopt;
    return pid;
}

std::optional<int> waitForExit(pid_t pid)
{
    int status = 0;
    // A signal may interrupt the wait, which is then repeated. A child that was killed by a signal
    // has no exit status and gives std::nullopt.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

} // namespace

bool startProgram(const std::filesystem::path& program)
{
    return spawn(Lookup::ExactPath, program.string(), {}, nullptr).has_value();
}

std::optional<std::string> readProgramOutput(const std::string& name, const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the child; the copy made as its standard
    // output does not carry the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    FileActions actions;
    posix_spawn_file_actions_adddup2(&actions.actions, pipeEnds[1], STDOUT_FILENO);
    const std::optional<pid_t> pid = spawn(Lookup::SearchPath, name, arguments, &actions.actions);
    // Our copy of the write end must go before reading, or read would never report the end of the
    // output.
    close(pipeEnds[1]);
    std::string output;
    bool readToEnd = false;
    if (pid) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0) {
                output.append(buffer, std::size_t(got));
            } else if (got == 0) {
                readToEnd = true;
                break;
            } else if (errno != EINTR) {
                break;
            }
        }
    }
    close(pipeEnds[0]);
    // waitForExit also removes the ended child from the process table, so it runs before readToEnd
    // is tested, even after a failed read. A missing status compares unequal to 0.
    if (!pid || waitForExit(*pid) != 0 || !readToEnd)
        return std::nullopt;
    return output;
}

} // namespace qm::sys
