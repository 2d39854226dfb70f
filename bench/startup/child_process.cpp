#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace startup {

namespace {

// The child's side between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartIn(const char* folder, char* const* argv) {
    if (chdir(folder) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    if (null < 0) _exit(126);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // Nothing of the probe's (its X connection, a caller's pipe) goes to the program or to a
    // server it starts: a pipe held open by a resident server makes a test runner wait forever.
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    execv(argv[0], argv);
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& folder) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) StartIn(folder.c_str(), argv.data());
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (pidfd_ < 0) {
        const int error = errno;
        Kill();
        throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(error));
    }
}

ChildProcess::~ChildProcess() {
    Kill();
    if (pidfd_ >= 0) close(pidfd_);
}

bool ChildProcess::Exited() { return WaitExit(std::chrono::milliseconds(0)); }

bool ChildProcess::WaitExit(std::chrono::milliseconds limit) {
    if (collected_) return true;
    pollfd fd{pidfd_, POLLIN, 0};
    const long long ms = limit.count() > INT_MAX ? INT_MAX : limit.count();
    if (poll(&fd, 1, static_cast<int>(ms)) <= 0) return false;
    Collect();
    return true;
}

void ChildProcess::Kill() {
    if (collected_ || pid_ <= 0) return;
    kill(pid_, SIGKILL);
    Collect();
}

void ChildProcess::Collect() {
    rusage usage{};
    while (wait4(pid_, &status_, 0, &usage) < 0 && errno == EINTR) {
    }
    auto micro = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    processorTime_ = micro(usage.ru_utime) + micro(usage.ru_stime);
    collected_ = true;
}

}  // namespace startup
