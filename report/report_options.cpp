// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_options.h"

namespace zarnix::report {

namespace {

// "--name VALUE" or "--name=VALUE"; `at` moves past what was used.
bool takeValue(const std::vector<std::string>& args, std::size_t& at, std::string_view name,
               std::string& value, std::string& error) {
    const std::string& arg = args[at];
    // The size test comes first so that arg[name.size()] is inside the string. "--output=a=b"
    // gives "a=b", all that follows the first equals sign, and "--output=" gives an empty value
    // without an error.
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (at + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return false;
    }
    // Steps `at` onto the value, so the loop's own increment then passes it. The value is taken as
    // it stands: "--output --open" names a file "--open".
    value = args[++at];
    return true;
}

// The equals sign must follow the name directly: "--from=X" matches, "--fromX" does not and ends
// as an unknown option.
bool isOption(const std::string& arg, std::string_view name) {
    return arg == name ||
           (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

bool takeDate(const std::vector<std::string>& args, std::size_t& at, std::string_view name,
              std::optional<DayNumber>& day, std::string& error) {
    std::string value;
    if (!takeValue(args, at, name, value, error)) {
        return false;
    }
    day = parseIsoDate(value);
    if (!day) {
        error = std::string(name) + " wants a date like 2026-12-21, not \"" + value + "\"";
        return false;
    }
    return true;
}

} // namespace

std::optional<ReportOptions> parseReportOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ReportOptions options;
    bool onlyFolders = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        std::string value;
        bool ok = true;
        // Tested before the options, so that after "--" even a name with a leading dash is a
        // folder. An empty argument and a lone "-" are folders too.
        if (onlyFolders || arg.empty() || arg[0] != '-' || arg == "-") {
            options.folders.push_back(arg);
        } else if (arg == "--") {
            onlyFolders = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--open") {
            options.open = true;
        } else if (arg == "-o" || isOption(arg, "--output")) {
            // The short form takes its value from the next argument: "-oFILE" and "-o=FILE" are
            // unknown options.
            ok = takeValue(args, at, arg == "-o" ? "-o" : "--output", options.output, error);
        } else if (isOption(arg, "--player")) {
            ok = takeValue(args, at, "--player", value, error);
            options.filter.players.push_back(value);
        } else if (isOption(arg, "--from")) {
            ok = takeDate(args, at, "--from", options.filter.from, error);
        } else if (isOption(arg, "--to")) {
            ok = takeDate(args, at, "--to", options.filter.to, error);
        } else {
            error = "unknown option " + arg;
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    // Checked after the loop because the two can come in either order. Equal days pass.
    if (options.filter.from && options.filter.to && *options.filter.from > *options.filter.to) {
        error = "--from is after --to";
        return std::nullopt;
    }
    return options;
}

} // namespace zarnix::report
