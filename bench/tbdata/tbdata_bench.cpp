// The data tool on the command data of a large program, as whole processes with their output
// going to /dev/null, as a ratio to `cat FILE` of the same file run the same way in the same run:
// `tbdata to-json FILE` and `tbdata layouts FILE` of 10,000 commands in 100 categories and eleven
// toolbars (6.7 MB; goals: to-json at most 5x, layouts at most 3x), and how the times grow from
// 1,000 to 100,000 commands. The data is the load benchmark's: its long toolbar grows with the
// catalogue (a tenth of its commands), and the layouts of a toolbar ten times as long are some
// thirty times as much text, so growth is also given per byte read and written. Every figure is
// the best of its rounds, and the three commands take turns in each round so that a busy spell of
// the machine meets them all.
//
//   tbdata_bench [--quick] [TBDATA]   --quick: 2 rounds instead of 10, and no 100,000 commands;
//                                     TBDATA: the tool to time (default: the one built beside this
//                                     program)
// Fails only when a command cannot be started or does not exit with 0, never on the times.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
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

// Runs `argv` with its standard output into `output` (truncated first) and waits for it; returns
// the wall time in milliseconds, or a negative number when it could not be started or did not exit
// with 0.
double RunMs(const std::vector<std::string>& argv, const char* output = "/dev/null") {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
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

// A temporary file, removed again at the end.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes = {}) {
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

struct Command {
    const char* name;
    std::vector<std::string> arguments;  // before the file
    double goal;                         // at 10,000 commands, the ratio to cat to stay within; 0 for cat
};

// One size of command data: its file and, per command, the best time and the output's size.
struct Size {
    explicit Size(int count) : categories(count) {}

    int categories;
    uint64_t bytesIn = 0;
    std::vector<double> best;        // ms, per command
    std::vector<uint64_t> bytesOut;  // per command
};

int Commands(int categories) { return 100 * categories; }

std::string Grouped(uint64_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// Measures every command on the data of `size` for `rounds` rounds; false when one failed.
bool Measure(const std::vector<Command>& commands, int rounds, Size& size) {
    const std::vector<uint8_t> data = kestrel::bench::MakeLoadData(size.categories);
    const TempFile file(data);
    const TempFile output;
    if (file.Path().empty() || output.Path().empty()) {
        std::fprintf(stderr, "tbdata_bench: cannot write the data file\n");
        return false;
    }
    size.bytesIn = data.size();
    size.best.assign(commands.size(), -1);
    size.bytesOut.assign(commands.size(), 0);
    std::vector<std::vector<std::string>> argv;
    for (size_t c = 0; c < commands.size(); ++c) {
        argv.push_back(commands[c].arguments);
        argv.back().push_back(file.Path());
        // Once untimed, into a file, for the size of what it writes.
        if (RunMs(argv.back(), output.Path().c_str()) < 0) return false;
        struct stat st;
        if (stat(output.Path().c_str(), &st) == 0) size.bytesOut[c] = static_cast<uint64_t>(st.st_size);
    }
    for (int r = 0; r < rounds; ++r) {
        for (size_t c = 0; c < commands.size(); ++c) {
            const double ms = RunMs(argv[c]);
            if (ms < 0) return false;
            size.best[c] = size.best[c] < 0 ? ms : std::min(size.best[c], ms);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 10;
    bool quick = false;
    std::string tbdata = KESTREL_TBDATA;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            rounds = 2;
            quick = true;
        } else if (argv[i][0] != '-') {
            tbdata = argv[i];
        } else {
            std::fprintf(stderr, "usage: tbdata_bench [--quick] [TBDATA]\n");
            return 2;
        }
    }

    const std::vector<Command> commands = {
        {"cat", {"cat"}, 0},
        {"to-json", {tbdata, "to-json"}, 5},
        {"layouts", {tbdata, "layouts"}, 3},
    };
    std::vector<Size> sizes = {Size(10), Size(100)};
    if (!quick) sizes.push_back(Size(1000));
    for (Size& size : sizes)
        if (!Measure(commands, rounds, size)) return 1;

    std::printf("tbdata against cat of the same file, best of %d rounds\n  %s\n", rounds, tbdata.c_str());
    std::printf("  %9s %12s", "commands", "bytes in");
    for (const Command& c : commands) std::printf(" %9s ms", c.name);
    std::printf("   (x cat)      bytes out\n");
    for (const Size& size : sizes) {
        std::printf("  %9s %12s", Grouped(static_cast<uint64_t>(Commands(size.categories))).c_str(), Grouped(size.bytesIn).c_str());
        for (double ms : size.best) std::printf(" %12.2f", ms);
        std::printf("  ");
        for (size_t c = 1; c < commands.size(); ++c) std::printf(" %5.1fx", size.best[c] / size.best[0]);
        std::printf(" ");
        for (size_t c = 1; c < commands.size(); ++c) std::printf(" %12s", Grouped(size.bytesOut[c]).c_str());
        std::printf("\n");
    }

    const Size& main = sizes[1];
    std::printf("10,000 commands:");
    for (size_t c = 1; c < commands.size(); ++c) {
        const double ratio = main.best[c] / main.best[0];
        std::printf("%s %s %.2fx cat (goal %.0fx: %s)", c > 1 ? "," : "", commands[c].name, ratio, commands[c].goal,
                    ratio <= commands[c].goal ? "met" : "not met");
    }
    std::printf("\n");

    // Growth for ten times the commands: of the time, and of the time per byte read and written
    // (1.0 is linear in the bytes; below it, the start of a process weighs less in the larger run).
    std::printf("growth for 10x the commands:            time        time per byte in and out\n");
    for (size_t k = 1; k < sizes.size(); ++k) {
        const Size& from = sizes[k - 1];
        const Size& to = sizes[k];
        std::printf("  %7s -> %-7s", Grouped(static_cast<uint64_t>(Commands(from.categories))).c_str(),
                    Grouped(static_cast<uint64_t>(Commands(to.categories))).c_str());
        for (size_t c = 0; c < commands.size(); ++c) std::printf(" %s %.1fx", commands[c].name, to.best[c] / from.best[c]);
        std::printf("  ");
        for (size_t c = 0; c < commands.size(); ++c) {
            const double bytes = static_cast<double>(to.bytesIn + to.bytesOut[c]) / static_cast<double>(from.bytesIn + from.bytesOut[c]);
            std::printf(" %s %.2f", commands[c].name, to.best[c] / from.best[c] / bytes);
        }
        std::printf("\n");
    }
    return 0;
}
