// zarnix-report: one printable HTML page of a class's progress, from the
// answer records and game logs of the folders the games kept them in.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data_home.h"
#include "report/class_folders.h"
#include "report/report_options.h"
#include "report/report_page.h"

extern char** environ;

namespace {

using namespace zarnix::report;

constexpr std::string_view helpText =
    "Writes one HTML page with each child's progress from ZARNIX.CSV (every answer,\n"
    "kept by the games started with /D) and ZARNIX.DAT (every finished game) of\n"
    "each FOLDER, by default the folder of the desktop game.\n"
    "\n"
    "  -o FILE        write the page to FILE (default zarnix-report-DATE.html)\n"
    "  --open         show the page in the desktop's browser\n"
    "  --player NAME  only this child (may be given again)\n"
    "  --from DATE    only from this day on (2026-12-21)\n"
    "  --to DATE      only up to this day\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "zarnix-report: %s\n", message.c_str());
    return 1;
}

DayNumber today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

std::string joined(const std::vector<std::string>& folders) {
    std::string out;
    for (const auto& folder : folders) {
        out += (out.empty() ? "" : ", ") + folder;
    }
    return out;
}

// Written beside and renamed over, so that a reader never sees half a page.
bool writePage(const std::string& path, const std::string& page) {
    const std::string temporary = path + ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(page.data(), static_cast<std::streamsize>(page.size())) || !out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// xdg-open with the page as its one argument: no shell in between.
bool openInBrowser(const std::string& path) {
    std::error_code ignored;
    std::string absolute = std::filesystem::absolute(path, ignored).string();
    std::string program = "xdg-open";
    char* argv[] = {program.data(), absolute.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int run(const ReportOptions& options) {
    std::vector<std::string> folders = options.folders;
    const bool desktopFolder = folders.empty();
    if (desktopFolder) {
        const std::string home = zarnix::userDataHome();
        if (home.empty()) {
            return fail("no folder given, and neither XDG_DATA_HOME nor HOME is set");
        }
        folders.push_back(home + "/zarnix");
    }
    const ClassFigures figures = readClassFolders(folders, options.filter);
    if (!foundAnyFile(figures)) {
        return fail("no ZARNIX.CSV or ZARNIX.DAT in " + joined(folders));
    }
    const DayNumber madeOn = today();
    std::string output = options.output;
    if (output.empty()) {
        const std::string name = "zarnix-report-" + isoDateText(madeOn) + ".html";
        output = desktopFolder ? folders.front() + "/" + name : name;
    }
    if (!writePage(output, reportPage(figures, madeOn))) {
        return fail("cannot write " + output + ": " + std::strerror(errno));
    }
    std::printf("zarnix-report: wrote %s\n", output.c_str());
    if (options.open && !openInBrowser(output)) {
        return fail("xdg-open could not show " + output);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseReportOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "zarnix-report: %s\n%.*s", error.c_str(),
                     static_cast<int>(reportUsage.size()), reportUsage.data());
        return 2;
    }
    if (options->help) {
        std::printf("%.*s\n%.*s", static_cast<int>(reportUsage.size()), reportUsage.data(),
                    static_cast<int>(helpText.size()), helpText.data());
        return 0;
    }
    return run(*options);
}
