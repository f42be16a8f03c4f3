// SPDX-License-Identifier: GPL-3.0-or-later
// The web build, read into memory once at start: a request names one of
// these files or none, and no part of a request ever becomes a path.
#pragma once

#include <map>
#include <string>

namespace zarnix::server {

struct WebFile {
    std::string bytes;
    std::string type; // its media type
};

using WebFiles = std::map<std::string, WebFile>; // by name: "index.html", "icons/a.png"

// The regular files of `folder` and of its folders one level down; empty
// when there are none (`error` then says why).
WebFiles readWebFiles(const std::string& folder, std::string& error);

} // namespace zarnix::server
