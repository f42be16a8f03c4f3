// SPDX-License-Identifier: GPL-3.0-or-later
// zarnix-report: one printable HTML page of a class's progress, from the
// answer records and game logs of the folders the games kept them in.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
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

// A page's temporary files older than this are left from a run that was
// killed between writing and renaming; a younger one may be another run's.
constexpr std::time_t staleAfterSeconds = 10 * 60;

// Removes what killed runs left beside the page: files of this user named
// like the page's temporary files, old enough not to be another run's.
void removeStaleParts(const std::string& path) {
    const std::filesystem::path page(path);
    const std::string prefix = page.filename().string() + ".part-";
    const std::filesystem::path folder = page.has_parent_path() ? page.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        struct stat status {};
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix) ||
            ::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::getuid() ||
            std::time(nullptr) - status.st_mtime < staleAfterSeconds) {
            continue;
        }
        std::remove(entry.path().c_str());
    }
}

// Nothing to report: says where the records come from, since a teacher who
// played from the plain menu entry has none yet.
int failNothingFound(const std::vector<std::string>& folders) {
    return fail("no ZARNIX.CSV or ZARNIX.DAT in " + joined(folders) +
                "\nThe games keep them when started with /D. From the desktop menu, the game's "
                "action \"Play and keep the teacher's records\" keeps them in " +
                zarnix::userDataHome() + "/zarnix, where this report looks by default.");
}

// Whole or not at all: written to a new file of its own beside the page
// (made with O_EXCL under an unpredictable name, so nothing planted in a
// shared folder is followed), then renamed over it.
bool writePage(const std::string& path, const std::string& page) {
    std::string temporary = path + ".part-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0;
    for (std::size_t done = 0; written && done < page.size();) {
        const ssize_t n = ::write(fd, page.data() + done, page.size() - done);
        written = n > 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        errno = error;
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
    for (const auto& folder : options.folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            return fail(folder + (std::filesystem::exists(folder, error) ? ": not a folder"
                                                                         : ": no such folder"));
        }
    }
    const DayNumber madeOn = today();
    const ClassFigures figures = readClassFolders(folders, options.filter, {.last = madeOn});
    const bool nothingFound = !foundAnyFile(figures);
    // Started from the desktop menu nobody reads standard error: with --open
    // the page still comes up and says what is missing.
    if (nothingFound && !options.open) {
        return failNothingFound(folders);
    }
    std::string output = options.output;
    if (output.empty()) {
        const std::string name = "zarnix-report-" + isoDateText(madeOn) + ".html";
        output = desktopFolder ? folders.front() + "/" + name : name;
    }
    if (desktopFolder) {
        // Before the first game the desktop's folder may not be there yet.
        std::error_code ignored;
        std::filesystem::create_directories(folders.front(), ignored);
    }
    removeStaleParts(output);
    if (!writePage(output, reportPage(figures, madeOn))) {
        return fail("cannot write " + output + ": " + std::strerror(errno));
    }
    std::printf("zarnix-report: wrote %s\n", output.c_str());
    if (options.open && !openInBrowser(output)) {
        return fail("xdg-open could not show " + output);
    }
    if (nothingFound) {
        return failNothingFound(folders);
    }
    for (const auto& player : figures.playersNotFound) {
        std::fprintf(stderr, "zarnix-report: no child named %s in %s\n", player.c_str(),
                     joined(folders).c_str());
    }
    // Only when every child asked for is missing is the page of no use.
    const bool nobodyFound = !options.filter.players.empty() &&
                             figures.playersNotFound.size() == options.filter.players.size();
    return nobodyFound ? 1 : 0;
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
    if (options->version) {
        std::printf("zarnix-report %s\n", ZARNIX_VERSION);
        return 0;
    }
    if (options->help) {
        std::printf("%.*s\n%.*s", static_cast<int>(reportUsage.size()), reportUsage.data(),
                    static_cast<int>(helpText.size()), helpText.data());
        return 0;
    }
    return run(*options);
}
