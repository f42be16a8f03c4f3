// SPDX-License-Identifier: GPL-3.0-or-later
// What the server answers: the web build and the files of a class at its
// address /c/<code>/, the teachers' pages under /teacher/. One function
// takes every request, so that the tests and the fuzzer call it directly.
#pragma once

#include "server/access.h"
#include "server/class_files.h"
#include "server/config.h"
#include "server/passwords.h"
#include "server/web_files.h"

#include <functional>
#include <httplib.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zarnix::server {

struct ClassRoom {
    ClassEntry entry;
    std::unique_ptr<ClassFiles> files;
};

struct ServerState {
    ServerConfig config;
    TeacherHashes teachers;
    WebFiles web;
    bool secure = false; // served over TLS: cookies are Secure
    std::vector<std::unique_ptr<ClassRoom>> classes;
    Sessions sessions;
    LoginThrottle throttle;
    std::mutex hashing; // one password hash at a time bounds their memory
    std::function<void(const std::string&)> log = [](const std::string&) {};
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
};

// The state for `config`: its classes' folders made where missing.
// Nothing on failure, `error` saying why.
std::unique_ptr<ServerState> makeServerState(ServerConfig config, TeacherHashes teachers,
                                             WebFiles web, std::string& error);

void respond(ServerState& state, const httplib::Request& request, httplib::Response& response);

// Every request of `server` goes to respond().
void serveWith(httplib::Server& server, ServerState& state);

} // namespace zarnix::server
