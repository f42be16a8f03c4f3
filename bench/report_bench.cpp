// SPDX-License-Identifier: GPL-3.0-or-later
// Time and peak memory of zarnix-report over generated answer records of
// 10^4, 10^5 and 10^6 rows (30 children, twelve weeks, every game and
// operation) with a game log beside, the largest again with a quote on its
// second line that is never closed, and 10^5 rows of 10^5 children (a
// whole school's names, one answer each). Each case runs the program
// three times; the figures are the fastest run, its peak resident memory
// and the size of the page. Prints name=value lines. The one argument, if
// given, is another zarnix-report to measure (an older build, say).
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

// The operator comes last, so the braced lists in drawRow read a, b, result, op.
struct Row {
    int a, b, result;
    char op;
};

// Builds problems whose results are whole and above zero. Subtraction with x not above y is
// replaced: 3 and 8 become 9 - 8 = 1. Division starts from the product, so 3 and 4 become 12 / 4 =
// 3.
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

// With `strayQuote` the second line opens a quote that nothing closes: no
// other field is quoted then.
void writeAnswers(const std::string& path, long rows, long children, bool strayQuote) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fputs(answerHeader.c_str(), out);
    if (strayQuote) {
        std::fputs("2026-06-07T08:00:00+01:00,\"CHILD 00,Climber\n", out);
    }
    std::mt19937 rng(1);
    const char* games[] = {"Climber", "Pede", "Vaders"};
    const char* const quote = strayQuote ? "" : "\"";
    for (long i = 0; i < rows; ++i) {
        const Row r = drawRow(rng);
        const bool right = rng() % 5 != 0;
        const long day = 7 + (i * 84) / rows; // June 2026 on
        const int second = static_cast<int>((i * 7) % 28800);
        std::fprintf(out,
                     "2026-%02ld-%02ldT%02d:%02d:%02d+01:00,CHILD %05ld,%s,+-x/,12,%d,%c,%d,%d,"
                     "%s %d %c %d = ?%s,%d,%d,%.1f,%016lx-%ld\n",
                     6 + day / 28 % 12, 1 + day % 28, 8 + second / 3600, second / 60 % 60,
                     second % 60, i % children, games[i % 3], r.a, r.op, r.b, r.result, quote, r.a,
                     r.op, r.b, quote, right ? r.result : r.result + 1, right ? 1 : 0,
                     static_cast<double>(rng() % 120 + 5) / 10.0, i % children, i);
    }
    std::fclose(out);
}

void writeGameLog(const std::string& path, long games, long children) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (long i = 0; i < games; ++i) {
        std::fprintf(out,
                     "\r\nPlayer = CHILD %05ld       Score = %-17ld  Game = ZARNIX CLIMBER \r\n"
                     "  Date = 06-%02ld-2026   Time = 10:%02ld AM  Problem Types = +-x/  HighNum = "
                     "12\r\n",
                     i % children, 100 + i % 900, 1 + i % 28, i % 60);
    }
    std::fclose(out);
}

struct Run {
    double seconds;
    long peakKilobytes;
};

const char* program = ZARNIX_REPORT;

Run runReport(const std::string& folder) {
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        const std::string page = folder + "/page.html";
        execl(program, program, "-o", page.c_str(), folder.c_str(), static_cast<char*>(nullptr));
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

void measure(const std::string& name, const std::filesystem::path& base, long rows, long children,
             bool strayQuote = false) {
    const std::string folder = (base / name).string();
    std::filesystem::create_directories(folder);
    writeAnswers(folder + "/ZARNIX.CSV", rows, children, strayQuote);
    writeGameLog(folder + "/ZARNIX.DAT", rows / 20, children);
    Run best{1e9, 0};
    for (int i = 0; i < 3; ++i) {
        const Run run = runReport(folder);
        if (run.seconds < best.seconds) {
            best = run;
        }
    }
    const auto megabytes = [&](const char* file) {
        return static_cast<double>(std::filesystem::file_size(folder + file)) / 1e6;
    };
    std::printf("report_%s_csv_mb=%.1f\n", name.c_str(), megabytes("/ZARNIX.CSV"));
    std::printf("report_%s_seconds=%.3f\n", name.c_str(), best.seconds);
    std::printf("report_%s_peak_mb=%.1f\n", name.c_str(),
                static_cast<double>(best.peakKilobytes) / 1024.0);
    std::printf("report_%s_page_mb=%.1f\n", name.c_str(), megabytes("/page.html"));
    std::printf("report_%s_microseconds_per_row=%.2f\n", name.c_str(), best.seconds * 1e6 / rows);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        program = argv[1];
    }
    const auto base = std::filesystem::temp_directory_path() /
                      ("zarnix-report-bench-" + std::to_string(getpid()));
    for (long rows : {10000L, 100000L, 1000000L}) {
        measure("rows_" + std::to_string(rows), base, rows, 30);
    }
    measure("stray_quote_1000000", base, 1000000, 30, true);
    measure("names_100000", base, 100000, 100000);
    if (std::getenv("REPORT_BENCH_KEEP") == nullptr) {
        std::filesystem::remove_all(base);
    }
    return 0;
}
