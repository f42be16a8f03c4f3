// SPDX-License-Identifier: GPL-3.0-or-later
// await_event LOG AFTER SECONDS KIND [PATTERN [COUNT]]: waits until the
// event log LOG, as a running program writes it, has COUNT (1) lines
// numbered above AFTER of KIND whose fields after the kind (tab-separated)
// match the ECMAScript regular expression PATTERN somewhere; prints the
// number (from 1) of the last of them.
// Wakes on every write to the file (inotify), never on a timer; fails with
// status 1 when no such line came within SECONDS, status 2 on bad use.
#include <sys/inotify.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

struct Wanted {
    long after = 0;
    std::string kind;
    std::regex pattern;
    long count = 1;
};

// Whether the line (without its line end) is the event wanted.
bool matches(const std::string& line, const Wanted& wanted) {
    const auto kindStart = line.find('\t');
    if (kindStart == std::string::npos) {
        return false;
    }
    const auto kindEnd = line.find('\t', kindStart + 1);
    const std::string kind = line.substr(kindStart + 1, kindEnd - kindStart - 1);
    const std::string rest = kindEnd == std::string::npos ? "" : line.substr(kindEnd + 1);
    return kind == wanted.kind && std::regex_search(rest, wanted.pattern);
}

class LogFollower {
  public:
    explicit LogFollower(const char* path)
        : file_(::open(path, O_RDONLY)), changes_(::inotify_init1(IN_CLOEXEC)) {
        if (file_ >= 0 && changes_ >= 0) {
            ::inotify_add_watch(changes_, path, IN_MODIFY | IN_CLOSE_WRITE);
        }
    }
    ~LogFollower() {
        ::close(file_);
        ::close(changes_);
    }
    LogFollower(const LogFollower&) = delete;
    LogFollower& operator=(const LogFollower&) = delete;

    bool usable() const { return file_ >= 0 && changes_ >= 0; }

    // The next whole line, or false when none came by `deadline`.
    bool nextLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            const auto end = pending_.find('\n');
            if (end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t n = ::read(file_, chunk, sizeof chunk);
            if (n > 0) {
                pending_.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (!waitForWrite(deadline)) {
                return false;
            }
        }
    }

  private:
    bool waitForWrite(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return false;
        }
        pollfd changed{changes_, POLLIN, 0};
        if (::poll(&changed, 1, static_cast<int>(left)) > 0) {
            char events[4096];
            [[maybe_unused]] const ssize_t drained = ::read(changes_, events, sizeof events);
        }
        return true;
    }

    int file_;
    int changes_;
    std::string pending_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc > 7) {
        std::fprintf(stderr, "usage: await_event LOG AFTER SECONDS KIND [PATTERN [COUNT]]\n");
        return 2;
    }
    Wanted wanted{std::atol(argv[2]),
                  argv[4],
                  std::regex(argc >= 6 ? argv[5] : ""),
                  argc == 7 ? std::atol(argv[6]) : 1};
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(std::atof(argv[3]) * 1000));
    LogFollower log(argv[1]);
    if (!log.usable()) {
        std::perror(argv[1]);
        return 2;
    }
    std::string line;
    long found = 0;
    for (long number = 1; log.nextLine(line, deadline); ++number) {
        if (number > wanted.after && matches(line, wanted) && ++found == wanted.count) {
            std::printf("%ld\n", number);
            return 0;
        }
    }
    std::fprintf(stderr,
                 "await_event: %ld of %ld %s lines%s%s in %s within %s s\n",
                 found,
                 wanted.count,
                 argv[4],
                 argc >= 6 ? " matching " : "",
                 argc >= 6 ? argv[5] : "",
                 argv[1],
                 argv[3]);
    return 1;
}
