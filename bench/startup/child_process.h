// A program the probe starts: spawned with fork and exec in a folder of its own, with its
// standard streams on /dev/null and no other inherited descriptor, and watched through a pidfd,
// so that its end can be waited for with poll instead of being asked for again and again.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace startup {

class ChildProcess {
public:
    // Starts argv[0] with `arguments` in `folder`. Throws std::runtime_error when it cannot.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& folder);
    // Kills the program if it still runs and collects it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Readable once the program has ended.
    int Fd() const { return pidfd_; }
    // The process (under Wine the Windows program runs in the process started).
    pid_t Pid() const { return pid_; }
    bool Exited();
    // Waits up to `limit` for the end; true when it came.
    bool WaitExit(std::chrono::milliseconds limit);
    // The exit status as waitpid reports it (valid after the end).
    int Status() const { return status_; }
    // The processor time (user and system) the program used over its life (valid after the end).
    std::chrono::microseconds ProcessorTime() const { return processorTime_; }
    void Kill();

private:
    void Collect();

    pid_t pid_ = -1;
    int pidfd_ = -1;
    bool collected_ = false;
    int status_ = 0;
    std::chrono::microseconds processorTime_{0};
};

}  // namespace startup
