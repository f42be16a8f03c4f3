// SPDX-License-Identifier: GPL-3.0-or-later
// Rows and files as the games write them, and a server state on a class
// folder of its own, for the tests of zarnix-server.
#pragma once

#include "answers/answer_columns.h"
#include "server/routes.h"
#include "tests/support/temporary_folder.h"

#include <string>

namespace zarnix::server::testing {

// Supplies the rows, heads and server state that the server tests share. The text constants follow
// the games' files byte for byte, line breaks included, so tests can join them and compare the
// result with a complete file. ServerFixture builds a state with two classes of different
// teachers, and call hands a request made by hand straight to respond. What the server logs is
// gathered in a vector the tests can read.
inline const std::string csvHead = std::string(answers::answerHeader) + "\r\n";

// A sound answer row of ANN's, told apart by `second` (0..59) and `a`.
inline std::string answerRow(int second, int a = 7, std::string player = "ANN") {
    char time[8];
    // The seconds are kept to two digits, so 61 comes out as 01 and would look the same as 1.
    std::snprintf(time, sizeof time, "%02d", second % 60);
    // The numbers have to agree with each other: for a = 7 the result is 15, the question shown is
    // "? + 8 = 15" and the answer given is 7.
    return "2026-12-07T09:00:" + std::string(time) + "+01:00," + player + ",Climber,+,12," +
           std::to_string(a) + ",+,8," + std::to_string(a + 8) +
           ",? + 8 = " + std::to_string(a + 8) + "," + std::to_string(a) + ",1,4.0\r\n";
}

inline const std::string datHead = "\r\nZarnix Version 3.6 Database File\r\n" +
                                   std::string(32, '-') +
                                   "\r\n\r\nUse the DOS \"DEL\" command to delete this file, then "
                                   "run the program\r\nwith the \"/D\" command line parameter "
                                   "to create a new database file.\r\n" +
                                   std::string(67, '-') + "\r\n";

// The opening line break belongs to the record, as the row check refuses a record without it.
inline const std::string gameRecord =
    "\r\nPlayer = ANN               Score = 120                Game = ZARNIX CLIMBER \r\n"
    "  Date = 12-07-2026   Time =  9:05 AM  Problem Types = xxxx  HighNum = 12\r\n";

inline constexpr const char* classCode = "k3j4h5g6f7d8s9a0zz";

// One class "4b" of the teacher ada (password "right horse") in a fresh folder.
struct ServerFixture {
    // Declared before the state, so it is destroyed after it and the folder outlasts the objects
    // that work in it.
    test_support::TemporaryFolder folder;
    std::unique_ptr<ServerState> state;
    std::vector<std::string> logged;

    ServerFixture() {
        ServerConfig config;
        config.classes.push_back({"4b", classCode, folder.file("4b"), {"ada"}});
        // A second class with another teacher is needed to test that ada is kept out of it.
        config.classes.push_back({"5c", "otherclassotherclass", folder.file("5c"), {"bert"}});
        TeacherHashes teachers{{"ada", hashPassword("right horse")},
                               {"bert", hashPassword("bert's own")}};
        WebFiles web{{"index.html", {"<!doctype html>", "text/html"}},
                     {"zarnix.js", {"// js", "text/javascript"}}};
        std::string error;
        state = makeServerState(config, teachers, web, error);
        // The callback keeps a pointer to this fixture, so the fixture must stay in place for as
        // long as the state can log.
        state->log = [this](const std::string& line) { logged.push_back(line); };
    }

    std::string classFolder() const { return folder.file("4b"); }

    httplib::Response call(const std::string& method, const std::string& path,
                           const std::string& body = "", httplib::Headers headers = {},
                           const std::string& from = "10.0.0.1") {
        httplib::Request request;
        request.method = method;
        const auto query = path.find('?');
        // With no request line to parse, path and query are split here. If there is no question
        // mark, substr takes the whole text and the parameters stay empty. The path is passed on
        // as written, so "%2f" is not decoded.
        request.path = path.substr(0, query);
        if (query != std::string::npos) {
            httplib::detail::parse_query_text(path.substr(query + 1), request.params);
        }
        request.body = body;
        request.headers = std::move(headers);
        // Login delays are counted by address, so tests choose this value to act as different
        // computers.
        request.remote_addr = from;
        httplib::Response response;
        respond(*state, request, response);
        return response;
    }
};

} // namespace zarnix::server::testing
