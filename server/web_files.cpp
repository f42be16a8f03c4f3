// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/web_files.h"

#include "platform/files.h"

#include <array>
#include <filesystem>
#include <utility>

namespace zarnix::server {

namespace {

// Loads a folder of web files into a map from name to bytes and media type. readWebFiles walks the
// folder and one level below it, addFile reads each file it is given, and typeOf picks the type
// from the ending of the name. The result counts only with an index.html in it; without one the
// map comes back empty and error is set.
constexpr std::size_t largestWebFile = 64u << 20;

std::string typeOf(const std::string& name) {
    // The size must match the rows: a spare slot would hold an empty ending, which fits any name.
    // The order is free, since no ending here is the end of another: "a.json" does not end in
    // ".js".
    static const std::array<std::pair<std::string_view, std::string_view>, 10> types{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    for (const auto& [ending, type] : types) {
        if (name.ends_with(ending)) {
            return std::string(type);
        }
    }
    return "application/octet-stream";
}

void addFile(WebFiles& files, const std::filesystem::path& path, const std::string& name) {
    const FileRead read = readRegularFile(path.string(), largestWebFile);
    if (read.found == FileRead::Found::File) {
        files[name] = {std::string(read.bytes.begin(), read.bytes.end()), typeOf(name)};
    }
}

} // namespace

WebFiles readWebFiles(const std::string& folder, std::string& error) {
    WebFiles files;
    std::error_code failure;
    // A folder that cannot be opened gives an empty walk and sets failure, which becomes the
    // message below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.')) {
            continue;
        }
        if (entry.is_directory()) {
            std::error_code inner;
            for (const auto& sub : std::filesystem::directory_iterator(entry.path(), inner)) {
                const std::string subName = sub.path().filename().string();
                if (!subName.starts_with('.') && sub.is_regular_file()) {
                    addFile(files, sub.path(), name + "/" + subName);
                }
            }
        } else if (entry.is_regular_file()) {
            addFile(files, entry.path(), name);
        }
    }
    if (files.find("index.html") == files.end()) {
        error = failure ? failure.message() : "no index.html";
        files.clear();
    }
    return files;
}

} // namespace zarnix::server
