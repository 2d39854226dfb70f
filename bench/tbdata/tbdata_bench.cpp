// The data tool on the command data of a large program (10,000 commands in 100 categories and
// eleven toolbars, 6.7 MB): `tbdata to-json FILE` and `tbdata layouts FILE`, each a whole process
// with its output going to /dev/null, as a ratio to `cat FILE` run the same way in the same run.
// Goals: to-json at most 10x, layouts at most 5x. Every figure is the best of its rounds, and
// the three commands take turns in each round so that a busy spell of the machine meets them all.
//
//   tbdata_bench [--quick] [TBDATA]   --quick: 2 rounds instead of 10; TBDATA: the tool to time
//                                     (default: the one built beside this program)
// Fails only when a command cannot be started or does not exit with 0, never on the times.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/load_data.h"

extern char** environ;

namespace {

// Runs `argv` with its standard output on /dev/null and waits for it; returns the wall time in
// milliseconds, or a negative number when it could not be started or did not exit with 0.
double RunMs(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "tbdata_bench: cannot start %s: %s\n", args[0], std::strerror(error));
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "tbdata_bench: waiting for %s: %s\n", args[0], std::strerror(errno));
            return -1;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "tbdata_bench: %s %s ended by signal %d\n", args[0], args[1], WTERMSIG(status));
        return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "tbdata_bench: %s %s exited with %d\n", args[0], args[1], WEXITSTATUS(status));
        return -1;
    }
    return ms;
}

// The data file, removed again at the end.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes) {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder && *folder ? folder : "/tmp") + "/tbdata_bench_XXXXXX";
        const int fd = mkstemp(&path_[0]);
        if (fd < 0) {
            path_.clear();
            return;
        }
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        if (close(fd) != 0 || done != bytes.size()) {
            unlink(path_.c_str());
            path_.clear();
        }
    }
    ~TempFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Empty when the file could not be written.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct Measured {
    const char* name;
    std::vector<std::string> argv;
    double goal;       // the ratio to cat it should stay within; 0 for cat itself
    double best = -1;  // ms
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 10;
    std::string tbdata = KESTREL_TBDATA;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            rounds = 2;
        } else if (argv[i][0] != '-') {
            tbdata = argv[i];
        } else {
            std::fprintf(stderr, "usage: tbdata_bench [--quick] [TBDATA]\n");
            return 2;
        }
    }

    const std::vector<uint8_t> data = kestrel::bench::MakeLoadData(100);
    const TempFile file(data);
    if (file.Path().empty()) {
        std::fprintf(stderr, "tbdata_bench: cannot write the data file\n");
        return 1;
    }
    std::vector<Measured> commands = {
        {"cat", {"cat", file.Path()}, 0},
        {"to-json", {tbdata, "to-json", file.Path()}, 10},
        {"layouts", {tbdata, "layouts", file.Path()}, 5},
    };
    for (int r = 0; r < rounds; ++r) {
        for (Measured& m : commands) {
            const double ms = RunMs(m.argv);
            if (ms < 0) return 1;
            m.best = m.best < 0 ? ms : std::min(m.best, ms);
        }
    }

    std::printf("tbdata on %zu bytes of command data (10,000 commands), best of %d rounds\n", data.size(), rounds);
    std::printf("  %s\n", tbdata.c_str());
    const double cat = commands[0].best;
    for (const Measured& m : commands) {
        if (m.goal == 0) {
            std::printf("  %-8s %8.2f ms  (baseline)\n", m.name, m.best);
        } else {
            const double ratio = m.best / cat;
            std::printf("  %-8s %8.2f ms  %6.1fx cat  (goal %.0fx: %s)\n", m.name, m.best, ratio, m.goal,
                        ratio <= m.goal ? "met" : "not met");
        }
    }
    return 0;
}
