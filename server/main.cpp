// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix-server: keeps the files of each class's browser games in the
// class's folder, as the window game keeps them on a classroom drive, and
// shows the teachers their classes' reports behind a login.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/data_home.h"
#include "platform/files.h"
#include "server/routes.h"

namespace {

using namespace zarnix::server;

constexpr const char* defaultConfig = "/etc/zarnix/server.conf";
// demoConfig puts this name both in the password table and in the demo class's list of teachers,
// and serve() prints it; the places must agree for the demo login to reach the report.
constexpr const char* demoTeacher = "teacher";
// 1 MiB. readText applies it to the configuration, the teachers file and the demo code alike.
constexpr std::size_t configLimit = 1 << 20;
constexpr std::size_t payloadLimit = 8 * 1024;
// Each open connection holds a thread while it lasts; idle ones cost
// little memory.
constexpr std::size_t defaultThreads = 512;

constexpr std::string_view usage =
    "usage: zarnix-server [--config FILE] [--listen HOST:PORT] [--tls-cert FILE --tls-key FILE]\n"
    "                     [--threads N]\n"
    "       zarnix-server --demo [--listen HOST:PORT] [--web FOLDER]\n"
    "       zarnix-server --config FILE --add-teacher NAME\n"
    "       zarnix-server --make-code\n";

constexpr std::string_view helpText =
    "Keeps the scores, games and answers of each class's browser games in the class's\n"
    "folder and shows its teachers the report, after they log in.\n"
    "\n"
    "  --config FILE       the classes and teachers (default /etc/zarnix/server.conf)\n"
    "  --demo              one class in a folder of your own, no configuration needed\n"
    "  --listen HOST:PORT  where to listen (port 0: any free one)\n"
    "  --web FOLDER        the web build to serve\n"
    "  --tls-cert FILE     serve https with this certificate (PEM) ...\n"
    "  --tls-key FILE      ... and this private key\n"
    "  --threads N         requests served at once\n"
    "  --add-teacher NAME  ask for NAME's password and store its hash\n"
    "  --make-code         print a new class code for the configuration\n";

// An empty string or a 0 means "not given", which is how configOf knows which settings of the
// configuration to leave alone.
struct Options {
    std::string config;
    std::string listen;
    std::string web;
    std::string tlsCert;
    std::string tlsKey;
    std::string addTeacher;
    int threads = 0;
    bool demo = false;
    bool makeCode = false;
    bool help = false;
    bool version = false;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "zarnix-server: %s\n", message.c_str());
    return 1;
}

// Stops at the first argument it cannot use. An option given twice keeps its last value.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. The next
        // argument is taken whatever it looks like, even with leading dashes.
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string threads;
        bool ok = true;
        if (arg == "--config") {
            ok = value(o.config);
        } else if (arg == "--listen") {
            ok = value(o.listen);
        } else if (arg == "--web") {
            ok = value(o.web);
        } else if (arg == "--tls-cert") {
            ok = value(o.tlsCert);
        } else if (arg == "--tls-key") {
            ok = value(o.tlsKey);
        } else if (arg == "--add-teacher") {
            ok = value(o.addTeacher);
        } else if (arg == "--threads") {
            ok = value(threads);
            // atoi turns a word without digits into 0, which the range check below then refuses.
            o.threads = ok ? std::atoi(threads.c_str()) : 0;
            if (ok && (o.threads < 1 || o.threads > 4096)) {
                error = "--threads wants 1 to 4096";
                ok = false;
            }
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--make-code") {
            o.makeCode = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            error = "unknown option " + arg;
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    // True when exactly one of the two is given. configOf relies on this when it copies both after
    // testing only the certificate.
    if (o.tlsCert.empty() != o.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    return o;
}

// `error` is written on failure only and is not cleared on success, so callers must test the
// returned optional, not the text.
std::optional<std::string> readText(const std::string& path, std::string& error) {
    const zarnix::FileRead read = zarnix::readRegularFile(path, configLimit);
    if (read.found != zarnix::FileRead::Found::File) {
        error = "cannot read " + path + ": " +
                (read.found == zarnix::FileRead::Found::Missing ? "no such file" : read.reason);
        return std::nullopt;
    }
    return std::string(read.bytes.begin(), read.bytes.end());
}

// Whole or not at all, readable by its owner only.
bool writePrivate(const std::string& path, const std::string& text) {
    // The temporary file lies beside the target so that rename stays within one file system and
    // replaces the old file in a single step. mkstemp fills in the X's in place, which leaves the
    // real name in `temporary`, and creates the file with access for its owner alone.
    std::string temporary = path + ".new-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    // A short write counts as a failure. The fsync comes before the rename, so that the final name
    // does not come to stand for data that has not reached the disk.
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                   ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when the write
    // has failed.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// Reads one line of standard input. Only at a terminal does it prompt and switch the echo off, so
// a password can also be piped in. The prompt goes to stderr, which keeps stdout for results.
std::string askPassword(const char* prompt) {
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::fprintf(stderr, "%s", prompt);
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // With the echo off, the user's Enter did not move the cursor to a new line.
        std::fprintf(stderr, "\n");
    }
    return password;
}

// Reads the whole table, sets one entry and writes it all back, so the same call adds a teacher or
// changes the password of an existing one. It works on the file the configuration names, not on
// the systemd copy that serve() may read.
int addTeacher(const ServerConfig& config, const std::string& name) {
    if (!isTeacherName(name)) {
        return fail("a teacher's name is letters, digits, - or _");
    }
    if (config.teachersFile.empty()) {
        return fail("the configuration names no teachers file (teachers = FILE)");
    }
    std::string error;
    TeacherHashes teachers;
    // A missing file starts an empty table. One that exists but cannot be read or parsed stops
    // here, because writing the table back would otherwise drop the teachers already in it.
    if (std::filesystem::exists(config.teachersFile)) {
        const auto text = readText(config.teachersFile, error);
        const auto parsed = text ? parseTeachers(*text, error) : std::nullopt;
        if (!parsed) {
            return fail(config.teachersFile + ": " + error);
        }
        teachers = *parsed;
    }
    const std::string password = askPassword(("Password for " + name + ": ").c_str());
    if (password.size() < 8) {
        return fail("a password has 8 characters at least");
    }
    // The second entry guards against mistyping unseen letters. Piped input is asked once, so it
    // needs a single line.
    if (::isatty(STDIN_FILENO) && askPassword("Again: ") != password) {
        return fail("the two passwords differ");
    }
    teachers[name] = hashPassword(password);
    if (!writePrivate(config.teachersFile, teachersText(teachers))) {
        return fail("cannot write " + config.teachersFile + ": " + std::strerror(errno));
    }
    std::printf("zarnix-server: %s may log in\n", name.c_str());
    return 0;
}

// On Linux /proc/self/exe links to the running program, so the folder does not depend on the
// current directory or on how the program was called.
std::string executableFolder() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().string();
}

// The installed web build (PREFIX/share/zarnix/web beside PREFIX/games or
// PREFIX/bin), else the one beside a program in its build folder.
std::string defaultWebFolder() {
    const std::string folder = executableFolder();
    const std::string installed = folder + "/../share/zarnix/web";
    std::error_code ignored;
    // The presence of index.html decides, not that of the folder. weakly_canonical then resolves
    // the "..": from /usr/games the result is /usr/share/zarnix/web if no links are involved.
    if (std::filesystem::exists(installed + "/index.html", ignored)) {
        return std::filesystem::weakly_canonical(installed, ignored).string();
    }
    return folder + "/web";
}

// The teachers' file, or the copy systemd hands the service as its
// credential "teachers" (the file itself stays root's).
std::string teachersFileOf(const ServerConfig& config) {
    // systemd sets this variable for a service that is given credentials. If it is set but holds
    // no "teachers", the configured path is used after all.
    if (const char* credentials = std::getenv("CREDENTIALS_DIRECTORY")) {
        const std::string given = std::string(credentials) + "/teachers";
        std::error_code ignored;
        if (std::filesystem::exists(given, ignored)) {
            return given;
        }
    }
    return config.teachersFile;
}

// One class in the user's data folder; its code stays from run to run,
// the teacher's password is new each time.
std::optional<ServerConfig> demoConfig(TeacherHashes& teachers, std::string& password,
                                       std::string& error) {
    const std::string home = zarnix::userDataHome();
    if (home.empty()) {
        error = "neither XDG_DATA_HOME nor HOME is set";
        return std::nullopt;
    }
    const std::string state = home + "/zarnix-server";
    std::error_code failure;
    std::filesystem::create_directories(state + "/demo", failure);
    const std::string codeFile = state + "/demo-code";
    std::string code;
    // On a first run there is no such file, and readText leaves its message in `error` although
    // the function goes on and succeeds. The code is the first line, without its line feed.
    if (const auto text = readText(codeFile, error)) {
        code = text->substr(0, text->find('\n'));
    }
    // One test covers a missing, an empty and a malformed code file: each leaves a `code` that is
    // refused, and a new one is made and stored.
    if (!isClassCode(code)) {
        code = randomCode(shortestClassCode + 6);
        if (!writePrivate(codeFile, code + "\n")) {
            error = "cannot write " + codeFile + ": " + std::strerror(errno);
            return std::nullopt;
        }
    }
    ServerConfig config;
    config.classes.push_back({"demo", code, state + "/demo", {demoTeacher}});
    // The plain password goes back to the caller, which prints it; the table gets only its hash.
    password = randomCode(12);
    teachers[demoTeacher] = hashPassword(password);
    return config;
}

// Settings come in layers: the file or the demo first, then the command line over it, then
// defaults for what is still empty. With --demo no configuration file is read, so --config has no
// effect.
std::optional<ServerConfig> configOf(const Options& o, TeacherHashes& teachers,
                                     std::string& demoPassword, std::string& error) {
    std::optional<ServerConfig> config;
    if (o.demo) {
        config = demoConfig(teachers, demoPassword, error);
    } else {
        const std::string path = o.config.empty() ? defaultConfig : o.config;
        const auto text = readText(path, error);
        config = text ? parseConfig(*text, path, error) : std::nullopt;
    }
    if (!config) {
        return std::nullopt;
    }
    if (!o.listen.empty() && !parseListen(o.listen, *config)) {
        error = "--listen wants HOST:PORT";
        return std::nullopt;
    }
    if (!o.web.empty()) {
        config->webFolder = o.web;
    }
    // Must follow the --web step, so that the default is looked up only when neither the file nor
    // the command line names a folder.
    if (config->webFolder.empty()) {
        config->webFolder = defaultWebFolder();
    }
    if (!o.tlsCert.empty()) {
        config->tlsCert = o.tlsCert;
        config->tlsKey = o.tlsKey;
    }
    if (o.threads > 0) {
        config->threads = o.threads;
    }
    return config;
}

// The certificate alone chooses between http and https. A bad certificate or key does not show
// here; serve() asks is_valid() before going on.
std::unique_ptr<httplib::Server> makeHttpServer(const ServerConfig& config) {
    std::unique_ptr<httplib::Server> server;
    if (config.tlsCert.empty()) {
        server = std::make_unique<httplib::Server>();
    } else {
        server =
            std::make_unique<httplib::SSLServer>(config.tlsCert.c_str(), config.tlsKey.c_str());
    }
    const std::size_t threads =
        config.threads > 0 ? static_cast<std::size_t>(config.threads) : defaultThreads;
    // The library calls this later and takes ownership of the pool it returns. `threads` is
    // captured by value because this function has returned by then.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_tcp_nodelay(true);
    server->set_read_timeout(10);
    server->set_write_timeout(10);
    // An idle connection gives its thread back after 5 seconds, which matters as each open one
    // occupies a thread of the pool.
    server->set_keep_alive_timeout(5);
    server->set_keep_alive_max_count(10000);
    server->set_payload_max_length(payloadLimit);
    return server;
}

// The library listens with a short queue of connections not yet taken;
// a class that connects at once would wait for retries of its SYNs.
void lengthenQueue(httplib::Server& server, int& listening) {
    // This replaces the library's own socket options, so SO_REUSEADDR has to be set here; it lets
    // a restarted server bind while old connections on the port are still timing out. The callback
    // runs during the bind and writes through the reference, so `listening` must still exist then.
    server.set_socket_options([&listening](socket_t fd) {
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = fd;
    });
}

void logLine(const std::string& line) {
    std::fprintf(stderr, "zarnix-server: %s\n", line.c_str());
}

// Everything that can be refused beforehand (configuration, teachers, web build, certificate) is
// checked before the port is bound, and the address is printed only once connections can be taken.
// The call then blocks until a stop signal or a failure.
int serve(const Options& o) {
    std::string error;
    TeacherHashes teachers;
    std::string demoPassword;
    auto config = configOf(o, teachers, demoPassword, error);
    if (!config) {
        return fail(error);
    }
    const std::string teachersFile = teachersFileOf(*config);
    // The demo has its one teacher from demoConfig already, and reading a file here would replace
    // that table. A missing file is no error: the server runs, with a notice that nobody can log
    // in.
    if (!o.demo && !teachersFile.empty() && std::filesystem::exists(teachersFile)) {
        const auto text = readText(teachersFile, error);
        const auto parsed = text ? parseTeachers(*text, error) : std::nullopt;
        if (!parsed) {
            return fail(teachersFile + ": " + error);
        }
        teachers = *parsed;
    }
    if (!o.demo && teachers.empty()) {
        logLine("no teacher may log in yet: zarnix-server --add-teacher NAME");
    }
    WebFiles web = readWebFiles(config->webFolder, error);
    if (web.empty()) {
        return fail("no web build in " + config->webFolder + ": " + error);
    }
    auto server = makeHttpServer(*config);
    if (!server->is_valid()) {
        return fail("cannot use the certificate " + config->tlsCert + " with the key " +
                    config->tlsKey);
    }
    // Copied now because the config is moved into the state just below, while host and port are
    // still needed for the bind and the messages.
    const std::string host = config->host;
    int port = config->port;
    auto state = makeServerState(std::move(*config), std::move(teachers), std::move(web), error);
    if (!state) {
        return fail(error);
    }
    state->log = logLine;
    serveWith(*server, *state);
    int listening = -1;
    // Has to come before the bind, which is when the library creates the socket and runs the
    // callback.
    lengthenQueue(*server, listening);
    // For port 0 the system picks one and its number is returned, so the printed address is the
    // real one. A negative number stands for failure in both branches.
    if (port == 0) {
        port = server->bind_to_any_port(host);
    } else if (!server->bind_to_port(host, port)) {
        port = -1;
    }
    if (port < 0) {
        return fail("cannot listen on " + host + ":" + std::to_string(o.listen.empty() ? port : 0) +
                    ": " + std::strerror(errno));
    }
    // On Linux a second listen() on a listening socket just changes the length of its queue; the
    // kernel caps SOMAXCONN at its own limit.
    if (listening >= 0) {
        ::listen(listening, SOMAXCONN);
    }
    const std::string base = std::string(state->secure ? "https://" : "http://") +
                             (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                             std::to_string(port);
    std::printf("zarnix-server: listening on %s/\n", base.c_str());
    if (o.demo) {
        const ClassEntry& demo = state->classes.front()->entry;
        std::printf("zarnix-server: the demo class plays at %s/c/%s/\n"
                    "zarnix-server: its folder is %s\n"
                    "zarnix-server: the teacher's report: %s/teacher/ (name %s, password %s)\n",
                    base.c_str(), demo.code.c_str(), demo.folder.c_str(), base.c_str(), demoTeacher,
                    demoPassword.c_str());
    }
    // When stdout is a pipe or a file it is buffered, and the next step blocks; without the flush
    // a reader would not see the address while the server runs.
    std::fflush(stdout);
    // sigwait needs both signals blocked, which main() did before this thread began. Stopping from
    // an ordinary thread avoids calling stop() inside a signal handler, where little is allowed.
    std::thread stopper([&server] {
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGINT);
        sigaddset(&stops, SIGTERM);
        int signal = 0;
        sigwait(&stops, &signal);
        server->stop();
    });
    // Returns after stop() or when listening fails. In the second case the other thread is still
    // in sigwait, and joining it without waking it would hang.
    const bool ok = server->listen_after_bind();
    if (stopper.joinable()) {
        ::kill(::getpid(), SIGTERM); // ends the waiting thread when listening failed
        stopper.join();
    }
    return ok ? 0 : fail("stopped listening");
}

} // namespace

// Exit status 2 means a wrong command line, 1 any other failure. The options that only print are
// handled before any configuration is read, so they work without one.
int main(int argc, char** argv) {
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "zarnix-server: %s\n%.*s", error.c_str(),
                     static_cast<int>(usage.size()), usage.data());
        return 2;
    }
    if (options->help) {
        std::printf("%.*s\n%.*s", static_cast<int>(usage.size()), usage.data(),
                    static_cast<int>(helpText.size()), helpText.data());
        return 0;
    }
    if (options->version) {
        std::printf("zarnix-server %s\n", ZARNIX_VERSION);
        return 0;
    }
    if (options->makeCode) {
        std::printf("%s\n", randomCode(shortestClassCode + 6).c_str());
        return 0;
    }
    // Stop signals go to the thread that waits for them, none elsewhere.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // Threads inherit the mask of the one that starts them, so this must come before any are
    // created. A thread with the signals unblocked could receive one, and its default action would
    // end the process without stop().
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    // A client that closes its connection early would otherwise end the whole server with SIGPIPE;
    // ignored, the write just returns an error.
    std::signal(SIGPIPE, SIG_IGN);
    // Some calls below report by exception, such as std::filesystem::exists without an error_code;
    // caught here, they become a message and status 1.
    try {
        if (!options->addTeacher.empty()) {
            // configOf fills these two for the demo only, and they are not used here. With --demo
            // the configuration names no teachers file, so addTeacher refuses.
            TeacherHashes none;
            std::string password;
            const auto config = configOf(*options, none, password, error);
            return config ? addTeacher(*config, options->addTeacher) : fail(error);
        }
        return serve(*options);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
