#pragma once
// Runs a program the way a shell would, without a shell: arguments as given, its standard output and
// standard error captured separately, its exit status returned.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

struct RunResult
{
    int status = -1; // the exit status; -1 when the program could not be started or was killed
    std::string out;
    std::string err;
};

inline std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh, empty folder below the system's temporary folder; the caller removes it.
inline std::filesystem::path makeTempFolder(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

// env: extra NAME=VALUE entries added to (or replacing those of) this process's environment.
inline RunResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                            const std::string& stdinFile = "/dev/null")
{
    RunResult result;
    const std::filesystem::path dir = makeTempFolder("tierwright-run");
    const std::string outPath = (dir / "out").string();
    const std::string errPath = (dir / "err").string();

    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& extra : env)
            replaced = replaced || extra.substr(0, extra.find('=')) == name;
        if (!replaced)
            environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());

    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0)
    {
        int waitStatus = 0;
        if (waitpid(pid, &waitStatus, 0) == pid && WIFEXITED(waitStatus))
            result.status = WEXITSTATUS(waitStatus);
        result.out = readWholeFile(outPath);
        result.err = readWholeFile(errPath);
    }
    else
    {
        result.err = "could not start " + argv[0];
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

// Starts an interactive program, lets it run for a while and ends it. Returns an empty text when it
// was still running by then, else how it ended.
inline std::string keepsRunning(const std::string& program, const std::vector<std::string>& env, int seconds)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        environment.push_back(*e);
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* args[] = {const_cast<char*>(program.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return "could not start " + program;
    int waitStatus = 0;
    for (int tenth = 0; tenth < seconds * 10; ++tenth)
    {
        if (waitpid(pid, &waitStatus, WNOHANG) == pid)
            return WIFEXITED(waitStatus) ? "exited with status " + std::to_string(WEXITSTATUS(waitStatus))
                                         : "ended by signal " + std::to_string(WTERMSIG(waitStatus));
        usleep(100000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &waitStatus, 0);
    return {};
}

// The lines of a text, without their line ends.
inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
