// Time and peak memory of zarnix-report over generated answer records of
// 10^4, 10^5 and 10^6 rows (30 children, twelve weeks, every game and
// operation) with a game log beside. Each size runs the program three
// times; the figures are the fastest run and its peak resident memory.
// Prints name=value lines.
#include "answers/answer_columns.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

const std::string answerHeader = std::string(zarnix::answers::answerHeader) + "\n";

struct Row {
    int a, b, result;
    char op;
};

Row drawRow(std::mt19937& rng) {
    std::uniform_int_distribution<int> number(1, 12);
    const int x = number(rng);
    const int y = number(rng);
    switch (rng() % 4) {
    case 0:
        return {x, y, x + y, '+'};
    case 1:
        return x > y ? Row{x, y, x - y, '-'} : Row{y + 1, y, 1, '-'};
    case 2:
        return {x, y, x * y, 'x'};
    default:
        return {x * y, y, x, '/'};
    }
}

void writeAnswers(const std::string& path, long rows) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fputs(answerHeader.c_str(), out);
    std::mt19937 rng(1);
    const char* games[] = {"Climber", "Pede", "Vaders"};
    for (long i = 0; i < rows; ++i) {
        const Row r = drawRow(rng);
        const bool right = rng() % 5 != 0;
        const long day = 7 + (i * 84) / rows; // December 2026 on
        const int second = static_cast<int>((i * 7) % 28800);
        std::fprintf(out,
                     "2027-%02ld-%02ldT%02d:%02d:%02d+01:00,CHILD %02ld,%s,+-x/,12,%d,%c,%d,%d,"
                     "\" %d %c %d = ?\",%d,%d,%.1f,%016lx-%ld\n",
                     1 + day / 28 % 12, 1 + day % 28, 8 + second / 3600, second / 60 % 60,
                     second % 60, i % 30, games[i % 3], r.a, r.op, r.b, r.result, r.a, r.op, r.b,
                     right ? r.result : r.result + 1, right ? 1 : 0,
                     static_cast<double>(rng() % 120 + 5) / 10.0, i % 30, i);
    }
    std::fclose(out);
}

void writeGameLog(const std::string& path, long games) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (long i = 0; i < games; ++i) {
        std::fprintf(out,
                     "\r\nPlayer = CHILD %02ld          Score = %-17ld  Game = ZARNIX CLIMBER \r\n"
                     "  Date = 01-%02ld-2027   Time = 10:%02ld AM  Problem Types = +-x/  HighNum = "
                     "12\r\n",
                     i % 30, 100 + i % 900, 1 + i % 28, i % 60);
    }
    std::fclose(out);
}

struct Run {
    double seconds;
    long peakKilobytes;
};

Run runReport(const std::string& folder) {
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        const std::string page = folder + "/page.html";
        execl(ZARNIX_REPORT, ZARNIX_REPORT, "-o", page.c_str(), folder.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "report_bench: zarnix-report failed\n");
        std::exit(1);
    }
    return {took.count(), usage.ru_maxrss};
}

} // namespace

int main() {
    const auto base = std::filesystem::temp_directory_path() /
                      ("zarnix-report-bench-" + std::to_string(getpid()));
    for (long rows : {10000L, 100000L, 1000000L}) {
        const std::string folder = (base / std::to_string(rows)).string();
        std::filesystem::create_directories(folder);
        writeAnswers(folder + "/ZARNIX.CSV", rows);
        writeGameLog(folder + "/ZARNIX.DAT", rows / 20);
        Run best{1e9, 0};
        for (int i = 0; i < 3; ++i) {
            const Run run = runReport(folder);
            if (run.seconds < best.seconds) {
                best = run;
            }
        }
        const auto bytes = std::filesystem::file_size(folder + "/ZARNIX.CSV");
        std::printf("report_rows_%ld_csv_mb=%.1f\n", rows, static_cast<double>(bytes) / 1e6);
        std::printf("report_rows_%ld_seconds=%.3f\n", rows, best.seconds);
        std::printf("report_rows_%ld_peak_mb=%.1f\n", rows,
                    static_cast<double>(best.peakKilobytes) / 1024.0);
        std::printf("report_rows_%ld_microseconds_per_row=%.2f\n", rows, best.seconds * 1e6 / rows);
    }
    if (std::getenv("REPORT_BENCH_KEEP") == nullptr) {
        std::filesystem::remove_all(base);
    }
    return 0;
}
