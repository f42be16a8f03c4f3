// SPDX-License-Identifier: GPL-3.0-or-later
// The game in its window as a player meets it, on each drawing path: the
// time from exec to the first lit frame, resident memory, threads and
// shared libraries in the main menu, and the processor time (all threads of
// the game) of the title wait, the main menu wait, the help screen,
// Climber play and Vaders play, and the time from a menu key to the screen
// that shows it; and, for comparison, a bare loop of 1/100 s sleeps and the
// resident memory of a bare SDL2 program with the same window (bare_window
// beside this, without and with a sound device opened) and the game's
// against it, for the goal of 1.25 times. Each
// figure is the median of several runs; prints
// name=value lines. Run it under a display or xvfb-run; it types through
// xdotool.
//   window_bench [--runs N] [--seconds S] [--game PATH] [--paths a,b,...]
//                [--shots FOLDER] [--first-frames N]
// --first-frames measures only the first frame, of N starts.
// Paths: default (the program's own choice, in the environment the bench
// was given), software and accelerated (forced through ZARNIX_RENDERER).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Options {
    int runs = 3;
    double seconds = 5.0;
    std::string game;
    std::vector<std::string> paths{"default", "software", "accelerated"};
    std::string shots;       // a folder for a picture of each measured screen
    int firstFramesOnly = 0; // > 0: only the first frame, that many times
};

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        parts.push_back(part);
    }
    return parts;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Runs a tool to its end; its output, if `output` is given.
int runTool(const std::vector<std::string>& words, std::string* output = nullptr) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const auto& word : words) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string text;
    char chunk[512];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output != nullptr) {
        *output = text;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the game in `folder` with the path's environment.
pid_t startGame(const std::string& game, const std::string& path, const fs::path& folder,
                const char* argument = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        if (path != "default") {
            setenv("ZARNIX_RENDERER", path.c_str(), 1);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        execl(game.c_str(), game.c_str(), argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// What the server draws, as it draws it: each rectangle is reported as an
// event, so watching for a frame costs the server next to nothing (a game
// starting up is not slowed down by screen grabs).
class DrawingWatch {
  public:
    explicit DrawingWatch(Display* display) : display_(display) {
        int errorBase = 0;
        if (XDamageQueryExtension(display, &eventBase_, &errorBase)) {
            damage_ =
                XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
        }
        // The server reports the whole screen as drawn when the watch starts.
        XSync(display, False);
        XEvent event;
        while (XCheckTypedEvent(display, eventBase_ + XDamageNotify, &event)) {
        }
    }
    ~DrawingWatch() {
        if (damage_ != 0) {
            XDamageDestroy(display_, damage_);
        }
        XSync(display_, True); // reports still queued are dropped
    }
    DrawingWatch(const DrawingWatch&) = delete;
    DrawingWatch& operator=(const DrawingWatch&) = delete;

    bool works() const { return damage_ != 0; }

    // The next rectangle drawn before `deadline`, and when it was reported.
    bool next(Clock::time_point deadline, XRectangle& area, Clock::time_point& when) {
        while (Clock::now() < deadline) {
            if (XPending(display_) == 0) {
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                poll(&connection, 1, 5);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == eventBase_ + XDamageNotify) {
                when = Clock::now();
                area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
                return true;
            }
        }
        return false;
    }

  private:
    Display* display_;
    int eventBase_ = 0;
    Damage damage_ = 0;
};

bool anyLit(Display* display, const XRectangle& area) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, area.width,
                              area.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool lit = false;
    for (int y = 0; y < image->height && !lit; ++y) {
        for (int x = 0; x < image->width && !lit; ++x) {
            lit = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        }
    }
    XDestroyImage(image);
    return lit;
}

// Seconds from `start` until anything drawn on the display is not black.
double firstLitFrame(Display* display, DrawingWatch& watch, Clock::time_point start) {
    XRectangle area{};
    Clock::time_point when;
    while (watch.next(start + std::chrono::seconds(10), area, when)) {
        if (anyLit(display, area)) {
            return std::chrono::duration<double>(when - start).count();
        }
    }
    return -1;
}

// Processor time of all the process's threads, in seconds.
double cpuSeconds(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::istringstream in(readText(task.path() / "schedstat"));
        double nanos = 0;
        in >> nanos;
        total += nanos / 1e9;
    }
    return total;
}

double percentOfCore(pid_t pid, double seconds) {
    const double before = cpuSeconds(pid);
    const auto start = Clock::now();
    pause(seconds);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return 100.0 * (cpuSeconds(pid) - before) / wall;
}

double statusField(pid_t pid, const std::string& field) {
    std::istringstream in(readText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::atof(line.c_str() + field.size() + 1);
        }
    }
    return -1;
}

// Figures named so are resident kB of one mapping, not printed as they are.
const std::string mappingPrefix = "mapping:";

// Resident kB of each thing `pid` maps: "[heap]", "[stack]", "[anon]" for
// the nameless mappings, "[program]" for its own executable, a library's
// path; for setting the game's memory beside the bare program's.
void addResidentByMapping(pid_t pid, std::map<std::string, double>& figures) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    const std::string program = fs::read_symlink(proc + "/exe", error).string();
    std::istringstream in(readText(proc + "/smaps"));
    std::string name;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Rss:", 0) == 0) {
            figures[mappingPrefix + name] += std::atof(line.c_str() + 4);
        } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                   !std::isupper(static_cast<unsigned char>(line[0]))) {
            std::istringstream header(line); // start-end perms offset device inode [name]
            std::string field;
            for (int i = 0; i < 5; ++i) {
                header >> field;
            }
            std::getline(header >> std::ws, name);
            name = name.empty() ? "[anon]" : name == program ? "[program]" : name;
        }
    }
}

int sharedLibraries(pid_t pid) {
    std::istringstream in(readText("/proc/" + std::to_string(pid) + "/maps"));
    std::set<std::string> libraries;
    for (std::string line; std::getline(in, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
            libraries.insert(line.substr(slash));
        }
    }
    return static_cast<int>(libraries.size());
}

class Keyboard {
  public:
    // The window of the game `pid` (not one of a run just ended, which the
    // server may not have taken away yet).
    bool find(pid_t pid) {
        std::string found;
        runTool({"timeout", "20", "xdotool", "search", "--sync", "--pid", std::to_string(pid),
                 "--name", "Zarnix Math Games"},
                &found);
        window_ = found.substr(0, found.find('\n'));
        return !window_.empty();
    }
    void keys(std::vector<std::string> names) {
        names.insert(names.begin(),
                     {"xdotool", "windowfocus", "--sync", window_, "key", "--delay", "80"});
        runTool(names);
    }
    // The key, then `settle` seconds for the screen it leads to.
    void press(const std::string& key, double settle) {
        keys({key});
        pause(settle);
    }
    void type(const std::string& text) { runTool({"xdotool", "type", "--delay", "80", text}); }
    Window window() const { return std::strtoul(window_.c_str(), nullptr, 10); }

  private:
    std::string window_;
};

using Figures = std::map<std::string, double>;

// Sends a key press and release of `keysym` straight to the window.
void sendKey(Display* display, Window window, KeySym keysym) {
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, keysym);
    key.time = CurrentTime;
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display, window, True, KeyPressMask | KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(display);
}

// Milliseconds from a Down key in the main menu to the first drawing of
// the moved highlight on the screen; the median of a few presses.
double menuKeyToFrame(Display* display, Window window) {
    std::vector<double> latencies;
    for (int press = 0; press < 10; ++press) { // twice round the five items
        DrawingWatch watch(display);
        const auto start = Clock::now();
        sendKey(display, window, XK_Down);
        XRectangle area{};
        Clock::time_point when = start + std::chrono::seconds(2);
        watch.next(when, area, when);
        latencies.push_back(std::chrono::duration<double, std::milli>(when - start).count());
        pause(0.3);
    }
    std::sort(latencies.begin(), latencies.end());
    return latencies[latencies.size() / 2];
}

void takeShot(const Options& options, const std::string& path, const std::string& screen) {
    if (!options.shots.empty()) {
        fs::create_directories(options.shots);
        runTool({"import", "-window", "root", options.shots + "/" + path + "_" + screen + ".png"});
    }
}

// A start right after another game's end is slowed by its teardown.
void pauseBeforeStart() {
    pause(1.5);
}

void stopGame(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// From the title to the main menu: the space bar, a new player, Return.
void toMainMenu(Keyboard& keyboard) {
    keyboard.press("space", 2.0);
    keyboard.type("ANN");
    keyboard.press("Return", 3.0);
}

// The third menu item, its welcome page and its menu as it stands: the
// player leaves the shooter idle while the waves come down.
void measureVaders(const Options& options, const std::string& path, const fs::path& folder,
                   Figures& figures) {
    const auto start = Clock::now();
    const pid_t pid = startGame(options.game, path, folder);
    Keyboard keyboard;
    if (!keyboard.find(pid)) {
        stopGame(pid);
        return;
    }
    pause(std::max(0.0, 8.0 - std::chrono::duration<double>(Clock::now() - start).count()));
    toMainMenu(keyboard);
    keyboard.keys({"Down", "Down"});
    keyboard.press("Return", 2.0);
    keyboard.press("space", 2.0);
    keyboard.press("Return", 5.0); // the scribbled lines and the level's message first
    figures["vaders_play_cpu_percent"] = percentOfCore(pid, options.seconds);
    takeShot(options, path, "vaders");
    stopGame(pid);
}

// The first frame of `runs` starts, each game stopped once it is seen.
std::vector<double> firstFrames(const Options& options, const std::string& path, Display* display) {
    std::vector<double> frames;
    for (int run = 0; run < options.firstFramesOnly; ++run) {
        DrawingWatch watch(display);
        const auto start = Clock::now();
        const pid_t pid = startGame(options.game, path, fs::temp_directory_path());
        frames.push_back(1000.0 * firstLitFrame(display, watch, start));
        stopGame(pid);
        pauseBeforeStart();
    }
    return frames;
}

// One run of the game: title, a new player, the main menu, help, Climber;
// then a second start for Vaders.
Figures measureRun(const Options& options, const std::string& path, Display* display) {
    Figures figures;
    const fs::path folder =
        fs::temp_directory_path() / ("window_bench." + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    pauseBeforeStart();
    auto watch = std::make_unique<DrawingWatch>(display);
    const auto start = Clock::now();
    const pid_t pid = startGame(options.game, path, folder);
    figures["first_frame_ms"] = 1000.0 * firstLitFrame(display, *watch, start);
    watch.reset();
    Keyboard keyboard;
    if (!keyboard.find(pid)) {
        stopGame(pid);
        return figures;
    }
    const auto since = [&start] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    pause(std::max(0.0, 8.0 - since())); // the title scroll is over by 7 s
    figures["title_wait_cpu_percent"] = percentOfCore(pid, options.seconds);
    takeShot(options, path, "title");
    toMainMenu(keyboard);
    figures["menu_rss_mb"] = statusField(pid, "VmRSS") / 1024.0;
    figures["menu_rss_anon_mb"] = statusField(pid, "RssAnon") / 1024.0;
    figures["menu_threads"] = statusField(pid, "Threads");
    figures["menu_shared_libraries"] = sharedLibraries(pid);
    addResidentByMapping(pid, figures);
    figures["menu_wait_cpu_percent"] = percentOfCore(pid, options.seconds);
    takeShot(options, path, "menu");
    keyboard.press("s", 1.0); // sound off: the highlight moves without its tune first
    figures["menu_key_to_frame_ms"] = menuKeyToFrame(display, keyboard.window());
    keyboard.press("s", 1.0);
    keyboard.press("h", 1.5);
    figures["help_cpu_percent"] = percentOfCore(pid, options.seconds);
    takeShot(options, path, "help");
    keyboard.press("Escape", 2.0);
    keyboard.press("Return", 2.0); // the first item: the Climber's welcome page
    keyboard.press("space", 2.0);
    keyboard.press("Return", 1.5); // its menu as it stands: play starts
    figures["climber_play_cpu_percent"] = percentOfCore(pid, options.seconds);
    takeShot(options, path, "climber");
    stopGame(pid);
    measureVaders(options, path, folder, figures);
    fs::remove_all(folder);
    return figures;
}

// For comparison: a process that does nothing but sleep 1/100 s at a time,
// as the waiting screens poll, measured the same way; the least a screen
// that polls a hundred times a second can cost on this machine.
double sleepLoopPercent(double seconds) {
    const pid_t pid = fork();
    if (pid == 0) {
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (;;) {
            next.tv_nsec += 10'000'000;
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
    }
    pause(0.5);
    const double percent = percentOfCore(pid, seconds);
    stopGame(pid);
    return percent;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

Options readOptions(int argc, char** argv) {
    Options options;
    options.game = (fs::absolute(argv[0]).parent_path().parent_path() / "zarnix").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--runs") {
            options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else if (name == "--game") {
            options.game = fs::absolute(value).string();
        } else if (name == "--shots") {
            options.shots = fs::absolute(value).string();
        } else if (name == "--paths") {
            options.paths = splitCommas(value);
        } else if (name == "--first-frames") {
            options.firstFramesOnly = std::max(0, std::atoi(value.c_str()));
        }
    }
    return options;
}

} // namespace

// Resident memory of the bare SDL2 program, in MB, once it has settled.
std::map<std::string, double> bareWindowMemory(const char* argument) {
    const fs::path bare = fs::read_symlink("/proc/self/exe").parent_path() / "bare_window";
    const pid_t pid = startGame(bare.string(), "default", fs::temp_directory_path(), argument);
    pause(3.0);
    std::map<std::string, double> figures{{"rss_mb", statusField(pid, "VmRSS") / 1024.0},
                                          {"rss_anon_mb", statusField(pid, "RssAnon") / 1024.0}};
    addResidentByMapping(pid, figures);
    stopGame(pid);
    return figures;
}

// Where the game's resident memory in the main menu goes beyond the bare
// program's (without sound): the mappings that differ by 32 kB or more.
void printMemoryOverBare(const std::string& path,
                         const std::map<std::string, std::vector<double>>& runs,
                         const std::map<std::string, double>& bareRss) {
    const std::string barePrefix = "bare_sdl_" + mappingPrefix;
    std::map<std::string, double> over;
    for (const auto& [name, values] : runs) {
        if (name.starts_with(mappingPrefix)) {
            over[name.substr(mappingPrefix.size())] += median(values);
        }
    }
    if (over.empty()) {
        return;
    }
    for (const auto& [name, value] : bareRss) {
        if (name.starts_with(barePrefix)) {
            over[name.substr(barePrefix.size())] -= value;
        }
    }
    std::vector<std::pair<double, std::string>> largest;
    for (const auto& [name, kilobytes] : over) {
        if (std::abs(kilobytes) >= 32) {
            largest.emplace_back(-kilobytes, name);
        }
    }
    std::sort(largest.begin(), largest.end());
    for (const auto& [negative, name] : largest) {
        std::printf("%s_menu_rss_over_bare_sdl_kb[%s]=%.0f\n", path.c_str(), name.c_str(),
                    -negative);
    }
}

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    std::map<std::string, double> bareRss;
    if (options.firstFramesOnly == 0) {
        std::printf("reference_sleep_loop_100hz_cpu_percent=%.2f\n",
                    sleepLoopPercent(options.seconds));
        for (const char* sound : {"", "--audio"}) {
            const std::string bare = *sound != 0 ? "bare_sdl_sound" : "bare_sdl";
            for (const auto& [name, value] : bareWindowMemory(*sound != 0 ? sound : nullptr)) {
                bareRss[bare + "_" + name] = value;
                if (!name.starts_with(mappingPrefix)) {
                    std::printf("reference_%s_%s=%.2f\n", bare.c_str(), name.c_str(), value);
                }
            }
        }
        std::fflush(stdout);
    }
    for (const auto& path : options.paths) {
        std::map<std::string, std::vector<double>> runs;
        if (options.firstFramesOnly > 0) {
            runs["first_frame_ms"] = firstFrames(options, path, display);
        }
        for (int run = 0; run < options.runs && options.firstFramesOnly == 0; ++run) {
            for (const auto& [name, value] : measureRun(options, path, display)) {
                runs[name].push_back(value);
            }
        }
        for (const auto& [name, values] : runs) {
            if (!name.starts_with(mappingPrefix)) {
                std::printf("%s_%s=%.2f\n", path.c_str(), name.c_str(), median(values));
            }
        }
        printMemoryOverBare(path, runs, bareRss);
        for (const char* bare : {"bare_sdl", "bare_sdl_sound"}) {
            const double floor = bareRss[std::string(bare) + "_rss_mb"];
            if (floor > 0 && runs.count("menu_rss_mb") != 0) {
                std::printf("%s_menu_rss_vs_%s=%.2f\n", path.c_str(), bare,
                            median(runs["menu_rss_mb"]) / floor);
            }
        }
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
