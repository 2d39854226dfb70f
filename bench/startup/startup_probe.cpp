// Start-up and close times of two Windows programs under Wine, measured from outside as the X
// display sees them: the plain editor (the baseline, made of the system's own controls) and the
// demo editor, started alternately in the same Wine session and virtual display.
//
//   painted  from the spawn of the program to the last area drawn on the screen, once its main
//            window is mapped and has drawn into its own area, before the screen has been quiet
//            for the settle interval (which is not counted). Everything drawn counts: the demo's
//            toolbars are windows of their own beside the main window, and nothing but the
//            program draws in the virtual display meanwhile. The demo shows its about box a
//            third of a second after its main form is made, when its message loop gets to the
//            timer, which is after every pending paint (the system hands out a thread's paints
//            before its timers); the box may come before the screen is quiet, so its map ends
//            the start as well, and nothing drawn from then on (the box, the main window
//            repainted inactive) counts.
//   close    from the F4 of Alt+F4, typed into the display with the main window focused (after
//            the demo's about box was closed with Enter), to the end of the process.
//   memory   the private memory of the program's process once it has started and is idle (its
//            about box closed, the screen quiet): the anonymous pages resident in it, which is
//            what Wine reports to the program as its private committed bytes.
//   mapped   (shown for reference) from the spawn to the map of the main window.
//   cpu      (shown for reference) the processor time of the program's process over its whole
//            life; it depends much less than the times above on what else the machine runs.
//
// Prints each round and, per measure, the demo/baseline ratios of the rounds (min, median, max)
// and the medians of the times. Exits 1 when a program does not start, paint or end (never on
// timing), 2 on a usage error.
#include <X11/keysym.h>
#include <sys/stat.h>

#include <fstream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "screen_watch.h"

namespace startup {
namespace {

using std::chrono::milliseconds;

const auto kStartLimit = std::chrono::seconds(60);
const auto kAboutLimit = std::chrono::seconds(5);
const auto kExitLimit = milliseconds(5000);
const int kCloseAttempts = 3;

struct Program {
    std::string label;
    std::string exe;
    std::string title;  // the main window's name
    std::string about;  // the name of a box shown at start that must be closed first, or empty
    std::string folder;
    std::string arrangement;  // a file put in the folder as save.tb before every start, or empty
};

struct Options {
    int rounds = 12;
    int warmups = 1;
    milliseconds settle{150};
    bool trace = false;
    std::string wine = "/usr/lib/wine/wine64";
    std::string workdir;
    Program baseline{"baseline", {}, "Untitled - Plain Editor", {}, {}, {}};
    Program demo{"demo", {}, "Untitled - Corvane Kestrel Toolbar SDK Demo", "Pellacore Kestrel SDK Demo", {}, {}};
};

// The times of one start and close, in milliseconds.
struct Launch {
    std::string failure;  // empty when the program started, painted and ended
    double mapped = 0;
    double painted = 0;
    std::optional<double> close;  // none when the first Alt+F4 did not close it
    double cpu = 0;
    double memory = 0;  // MB, once started and idle
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Pause(ScreenWatch& screen, milliseconds time) {
    screen.WaitUntil(Clock::now() + time, [] { return false; });
}

// The anonymous resident memory of a process in MB (RssAnon of /proc/PID/status); 0 when unknown.
double PrivateMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0) return std::strtod(line.c_str() + 8, nullptr) / 1024.0;
    return 0;
}

void PrintTrace(const std::vector<ScreenEvent>& events, Clock::time_point start) {
    for (const ScreenEvent& e : events) {
        const char* kind = e.kind == ScreenEvent::Kind::Damage ? "damage"
                           : e.kind == ScreenEvent::Kind::Map  ? "map"
                           : e.kind == ScreenEvent::Kind::Unmap ? "unmap"
                                                                : "destroy";
        std::printf("      %+9.1f ms %-7s 0x%lx %dx%d%+d%+d %s\n", Ms(e.time - start), kind, e.window, e.box.width,
                    e.box.height, e.box.x, e.box.y, e.name.c_str());
    }
}

// Index of the first map of a window named `name` in `events`, or events.size().
size_t FirstMap(const std::vector<ScreenEvent>& events, const std::string& name) {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].kind == ScreenEvent::Kind::Map && events[i].name == name) return i;
    return events.size();
}

// True when something was drawn inside the main window after its map.
bool MainWindowDrawn(const std::vector<ScreenEvent>& events, const std::string& title) {
    const size_t map = FirstMap(events, title);
    for (size_t i = map; i < events.size(); ++i)
        if (events[i].kind == ScreenEvent::Kind::Damage && events[i].box.Intersects(events[map].box)) return true;
    return false;
}

// Closes the box the program shows at start with Enter, as a user would. A program that shows
// none within the limit is let be.
std::string DismissAbout(ScreenWatch& screen, const Options& options, const Program& program, ChildProcess& child) {
    if (program.about.empty()) return {};
    if (!screen.WaitUntil(Clock::now() + kAboutLimit,
                          [&] { return child.Exited() || screen.MappedWindow(program.about); }, child.Fd())) {
        std::printf("    note: %s showed no \"%s\" box\n", program.label.c_str(), program.about.c_str());
        return {};
    }
    if (child.Exited()) return "ended while its about box was due";
    for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
        const Window box = screen.MappedWindow(program.about);
        if (!box) return {};
        screen.WaitQuiet(options.settle, Clock::now() + std::chrono::seconds(3));
        screen.Focus(box);
        Pause(screen, options.settle);
        screen.Key(XK_Return, true);
        screen.Key(XK_Return, false);
        if (screen.WaitUntil(Clock::now() + std::chrono::seconds(3), [&] { return !screen.MappedWindow(program.about); }))
            return {};
    }
    return "its about box did not close on Enter";
}

// Types Alt+F4 into the display with the main window focused and times the end of the process
// from the F4. When the keys are lost (Wine now and then drops the F4 of an Alt+F4, and the lone
// Alt enters menu mode), menu mode is left with Escape and Alt+F4 typed again; the time of such
// a round is not counted.
std::string Close(ScreenWatch& screen, const Options& options, const Program& program, ChildProcess& child,
                  Launch& launch) {
    for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
        const Window main = screen.MappedWindow(program.title);
        if (attempt > 0) {
            std::printf("    note: Alt+F4 did not close %s; typed again\n", program.label.c_str());
            screen.Key(XK_Escape, true);
            screen.Key(XK_Escape, false);
            screen.Key(XK_Escape, true);
            screen.Key(XK_Escape, false);
        }
        if (main) screen.Focus(main);
        screen.WaitQuiet(options.settle, Clock::now() + std::chrono::seconds(3));
        screen.Key(XK_Alt_L, true);
        std::this_thread::sleep_for(milliseconds(20));
        const auto pressed = Clock::now();
        screen.Key(XK_F4, true);
        screen.Key(XK_F4, false);
        screen.Key(XK_Alt_L, false);
        if (child.WaitExit(kExitLimit)) {
            if (attempt == 0) launch.close = Ms(Clock::now() - pressed);
            return {};
        }
    }
    child.Kill();
    return "did not end after Alt+F4";
}

void CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !(out << in.rdbuf()) || !out.flush()) throw std::runtime_error("cannot copy " + from + " to " + to);
}

Launch Run(ScreenWatch& screen, const Options& options, const Program& program) {
    Launch launch;
    // What the last program left (its windows going) is drawn before this one starts, and no
    // window of an earlier run stands in for the one to come.
    screen.WaitQuiet(options.settle, Clock::now() + std::chrono::seconds(5));
    if (!screen.WaitUntil(Clock::now() + std::chrono::seconds(2), [&] { return !screen.MappedWindow(program.title); })) {
        launch.failure = "a window named \"" + program.title + "\" is on the display before the start";
        return launch;
    }
    // The program saves its arrangement on close: each start begins from the same one.
    if (!program.arrangement.empty()) CopyFile(program.arrangement, program.folder + "/save.tb");
    screen.StartRecording();
    const auto start = Clock::now();
    ChildProcess child({options.wine, program.exe}, program.folder);
    const auto& events = screen.Events();

    const bool mapped = screen.WaitUntil(
        start + kStartLimit, [&] { return child.Exited() || screen.MappedWindow(program.title); }, child.Fd());
    if (!mapped || child.Exited()) {
        launch.failure = child.Exited() ? "ended before its main window was mapped" : "no main window within 60 s";
        if (options.trace) PrintTrace(events, start);
        return launch;
    }
    const bool settled = screen.WaitUntil(
        start + kStartLimit,
        [&] {
            if (child.Exited()) return true;
            if (!program.about.empty() && screen.MappedWindow(program.about)) return true;
            return MainWindowDrawn(events, program.title) && Clock::now() - screen.LastDamage() >= options.settle;
        },
        child.Fd());
    if (!settled || child.Exited()) {
        launch.failure = child.Exited() ? "ended during its start" : "its main window was not painted within 60 s";
        if (options.trace) PrintTrace(events, start);
        return launch;
    }
    const size_t mainMap = FirstMap(events, program.title);
    const size_t cut = program.about.empty() ? events.size() : FirstMap(events, program.about);
    launch.mapped = Ms(events[mainMap].time - start);
    launch.painted = launch.mapped;
    for (size_t i = 0; i < cut; ++i)
        if (events[i].kind == ScreenEvent::Kind::Damage) launch.painted = std::max(launch.painted, Ms(events[i].time - start));

    launch.failure = DismissAbout(screen, options, program, child);
    if (launch.failure.empty()) {
        screen.WaitQuiet(options.settle, Clock::now() + std::chrono::seconds(3));
        launch.memory = PrivateMemory(child.Pid());
        launch.failure = Close(screen, options, program, child, launch);
    }
    if (launch.failure.empty()) launch.cpu = Ms(child.ProcessorTime());
    if (options.trace) PrintTrace(events, start);
    return launch;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Summarise(const char* measure, const std::vector<double>& baseline, const std::vector<double>& demo,
               const char* unit = "ms") {
    std::vector<double> ratios;
    for (size_t i = 0; i < baseline.size() && i < demo.size(); ++i)
        if (baseline[i] > 0) ratios.push_back(demo[i] / baseline[i]);
    if (ratios.empty()) {
        std::printf("%-8s no complete pair of rounds\n", measure);
        return;
    }
    std::printf("%-8s demo/baseline  min %.2f  median %.2f  max %.2f   medians: baseline %.2f %s, demo %.2f %s  (%zu rounds)\n",
                measure, *std::min_element(ratios.begin(), ratios.end()), Median(ratios),
                *std::max_element(ratios.begin(), ratios.end()), Median(baseline), unit, Median(demo), unit,
                ratios.size());
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: startup_probe --baseline EXE --demo EXE --workdir DIR [--wine WINE64] [--rounds N | --quick]\n"
                 "                     [--warmup N] [--settle MS] [--trace] [--baseline-title T] [--demo-title T]\n"
                 "                     [--demo-about T] [--baseline-about T] [--baseline-arrangement FILE]\n"
                 "                     [--demo-arrangement FILE]\n");
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        auto number = [&]() {
            const std::string text = value();
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end || n < 0 || n > 100000) Usage();
            return static_cast<int>(n);
        };
        if (arg == "--rounds") options.rounds = number();
        else if (arg == "--quick") options.rounds = 2;
        else if (arg == "--warmup") options.warmups = number();
        else if (arg == "--settle") options.settle = milliseconds(number());
        else if (arg == "--trace") options.trace = true;
        else if (arg == "--wine") options.wine = value();
        else if (arg == "--workdir") options.workdir = value();
        else if (arg == "--baseline") options.baseline.exe = value();
        else if (arg == "--baseline-title") options.baseline.title = value();
        else if (arg == "--demo") options.demo.exe = value();
        else if (arg == "--demo-title") options.demo.title = value();
        else if (arg == "--demo-about") options.demo.about = value();
        else if (arg == "--baseline-about") options.baseline.about = value();
        else if (arg == "--baseline-arrangement") options.baseline.arrangement = value();
        else if (arg == "--demo-arrangement") options.demo.arrangement = value();
        else Usage();
    }
    if (options.baseline.exe.empty() || options.demo.exe.empty() || options.workdir.empty() || options.rounds < 1) Usage();
    options.baseline.folder = options.workdir + "/baseline";
    options.demo.folder = options.workdir + "/demo";
    return options;
}

std::string Describe(const Launch& launch) {
    char close[16] = "-";
    if (launch.close) std::snprintf(close, sizeof close, "%.1f", *launch.close);
    char text[96];
    std::snprintf(text, sizeof text, "%7.1f %7.1f %6s %6.0f %6.2f", launch.mapped, launch.painted, close, launch.cpu,
                  launch.memory);
    return text;
}

int Main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    for (const Program* program : {&options.baseline, &options.demo}) mkdir(program->folder.c_str(), 0755);
    ScreenWatch screen(nullptr);

    auto run = [&](const Program& program) {
        const Launch launch = Run(screen, options, program);
        if (!launch.failure.empty()) {
            std::printf("FAILED: %s (%s): %s\n", program.label.c_str(), program.exe.c_str(), launch.failure.c_str());
            std::fflush(stdout);
            std::exit(1);
        }
        return launch;
    };

    std::printf("Start-up and close under Wine: %s (baseline) and %s (demo), %d rounds after %d warm-up, settle %lld ms\n",
                options.baseline.exe.c_str(), options.demo.exe.c_str(), options.rounds, options.warmups,
                static_cast<long long>(options.settle.count()));
    for (int i = 0; i < options.warmups; ++i) {
        run(options.baseline);
        run(options.demo);
    }
    std::printf("round first    | baseline %7s %7s %6s %6s %6s | demo %7s %7s %6s %6s %6s | demo/baseline %7s %6s %6s\n",
                "mapped", "painted", "close", "cpu", "memory", "mapped", "painted", "close", "cpu", "memory", "painted",
                "close", "memory");
    std::vector<double> basePainted, demoPainted, baseClose, demoClose, baseMapped, demoMapped, baseCpu, demoCpu,
        baseMemory, demoMemory;
    for (int round = 0; round < options.rounds; ++round) {
        const bool baselineFirst = round % 2 == 0;
        Launch base, demo;
        if (baselineFirst) {
            base = run(options.baseline);
            demo = run(options.demo);
        } else {
            demo = run(options.demo);
            base = run(options.baseline);
        }
        basePainted.push_back(base.painted);
        demoPainted.push_back(demo.painted);
        baseMapped.push_back(base.mapped);
        demoMapped.push_back(demo.mapped);
        baseCpu.push_back(base.cpu);
        demoCpu.push_back(demo.cpu);
        baseMemory.push_back(base.memory);
        demoMemory.push_back(demo.memory);
        char closeRatio[16] = "-";
        if (base.close && demo.close) {
            baseClose.push_back(*base.close);
            demoClose.push_back(*demo.close);
            std::snprintf(closeRatio, sizeof closeRatio, "%.2f", *demo.close / *base.close);
        }
        std::printf("%5d %-8s | %8s %s | %4s %s | %13s %7.2f %6s %6.2f\n", round + 1, baselineFirst ? "baseline" : "demo",
                    "", Describe(base).c_str(), "", Describe(demo).c_str(), "", demo.painted / base.painted, closeRatio,
                    base.memory > 0 ? demo.memory / base.memory : 0.0);
        std::fflush(stdout);
    }
    std::printf("Times in ms. painted: spawn -> last paint of the main window and its toolbars (before %lld ms of quiet);\n"
                "close: F4 of Alt+F4 -> process gone; mapped: spawn -> main window mapped; cpu: processor time of the\n"
                "program's process, start to end. memory: MB of private memory (anonymous resident pages) once started\n"
                "and idle (goal: the demo's at most 1.1x the baseline's).\n",
                static_cast<long long>(options.settle.count()));
    Summarise("painted", basePainted, demoPainted);
    Summarise("close", baseClose, demoClose);
    Summarise("mapped", baseMapped, demoMapped);
    Summarise("cpu", baseCpu, demoCpu);
    Summarise("memory", baseMemory, demoMemory, "MB");
    return 0;
}

}  // namespace
}  // namespace startup

int main(int argc, char** argv) {
    try {
        return startup::Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_probe: %s\n", e.what());
        return 1;
    }
}
