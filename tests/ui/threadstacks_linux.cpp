// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hangwatch.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <dirent.h>
#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kFrames = 64;
constexpr auto kDebuggerTime = std::chrono::seconds(20);
constexpr auto kThreadAnswerTime = std::chrono::seconds(1);

std::string firstLine(const std::string &path)
{
    std::string text;
    if (FILE *f = std::fopen(path.c_str(), "r")) {
        char buffer[512];
        if (std::fgets(buffer, sizeof buffer, f))
            text = buffer;
        std::fclose(f);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0'))
        text.pop_back();
    return text;
}

template <typename Each> void forEachThread(Each each)
{
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return;
    while (const dirent *entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            each(std::atoi(entry->d_name));
    closedir(tasks);
}

// What the kernel says of each thread: a thread that waits on a lock or a file shows it here
// even where no stack can be had.
void printKernelView()
{
    std::fprintf(stderr, "  threads (state, system call and wait channel, from /proc):\n");
    forEachThread([](int tid) {
        const std::string task = "/proc/self/task/" + std::to_string(tid);
        const std::string stat = firstLine(task + "/stat");
        const std::size_t close = stat.rfind(')');
        const char state = close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
        const std::string syscall = firstLine(task + "/syscall");
        std::fprintf(stderr, "    %d %s: %c, syscall %s, wchan %s\n", tid, firstLine(task + "/comm").c_str(), state,
                     syscall.substr(0, syscall.find(' ')).c_str(), firstLine(task + "/wchan").c_str());
    });
}

std::string debuggerPath()
{
    // Its own test asks for the stacks without it.
    if (qEnvironmentVariable("RILVO_HANG_DEBUGGER") == QLatin1String("none"))
        return {};
    const char *path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string candidate = rest.substr(0, colon) + "/gdb";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return {};
}

// gdb, where there is one, names every frame of every thread, with its file and line.
void printWithDebugger()
{
    const std::string gdb = debuggerPath();
    if (gdb.empty())
        return;
    const std::string pid = std::to_string(getpid());
#ifdef PR_SET_PTRACER
    // Where only a parent may trace a process (Yama), the debugger, a child, is let in.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
#endif
    std::fprintf(stderr, "  stacks (gdb):\n");
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execl(gdb.c_str(), "gdb", "-nx", "-batch", "-p", pid.c_str(), "-ex", "thread apply all bt", static_cast<char *>(nullptr));
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + kDebuggerTime;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            // Its end lets the threads it stopped go on.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::fprintf(stderr, "  (gdb gave no answer in %d s)\n", int(kDebuggerTime.count()));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::atomic<bool> threadAnswered{false};

void printOwnStack(int)
{
    void *frames[kFrames];
    backtrace_symbols_fd(frames, backtrace(frames, kFrames), STDERR_FILENO);
    threadAnswered = true;
}

// Each thread prints its own stack from a signal, by glibc's names (those that a program
// exports).
void printWithSignals()
{
    void *frames[kFrames];
    backtrace(frames, kFrames); // loads what backtrace needs here, not in a signal handler
    const int signal = SIGRTMIN + 7;
    struct sigaction action = {};
    action.sa_handler = printOwnStack;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    const int self = static_cast<int>(syscall(SYS_gettid));
    std::fprintf(stderr, "  stacks (glibc):\n");
    forEachThread([&](int tid) {
        if (tid == self)
            return;
        std::fprintf(stderr, "  thread %d:\n", tid);
        std::fflush(stderr);
        threadAnswered = false;
        if (syscall(SYS_tgkill, getpid(), tid, signal) != 0)
            return;
        const auto until = std::chrono::steady_clock::now() + kThreadAnswerTime;
        while (!threadAnswered && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!threadAnswered)
            std::fprintf(stderr, "    (no answer)\n");
    });
}

} // namespace

void printThreadStacks()
{
    printKernelView();
    // Each thread's own first: a debugger under load can take longer than the test has left,
    // or never finish attaching (seen with gdb 16 beside CPU hogs).
    printWithSignals();
    printWithDebugger();
    std::fflush(stderr);
}
