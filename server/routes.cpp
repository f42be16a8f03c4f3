// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/routes.h"

#include "report/class_folders.h"
#include "report/report_page.h"
#include "server/row_check.h"
#include "server/teacher_pages.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <openssl/crypto.h>

namespace zarnix::server {

namespace {

using httplib::Request;
using httplib::Response;

// The closing slashes matter: "/c" alone is no class address. The third prefix begins with the
// second, so it is tested inside teacherRequest, after the login check.
constexpr std::string_view classPrefix = "/c/";
constexpr std::string_view teacherPrefix = "/teacher/";
constexpr std::string_view teacherClassPrefix = "/teacher/class/";
constexpr std::size_t longestDevice = 64;
constexpr std::size_t shortestDevice = 8;
constexpr const char* textType = "text/plain; charset=utf-8";
constexpr const char* htmlType = "text/html; charset=utf-8";

// Sets status and body but leaves the headers alone, so those a caller has set before still go
// out.
void answer(Response& res, int status, std::string_view text) {
    res.status = status;
    res.set_content(std::string(text) + "\n", textType);
}

// The policy permits no scripts at all: pages must do with inline styles, data: images and forms
// sent to this server. A page that needs more has to change it here.
void teacherHeaders(Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; img-src data:; "
                   "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
}

// Lengths are compared first because CRYPTO_memcmp reads the same count from both sides. The room
// still belongs to `state`; null means no class has the code.
ClassRoom* classByCode(ServerState& state, std::string_view code) {
    for (auto& room : state.classes) {
        // The code is the class's secret: compared in constant time.
        if (room->entry.code.size() == code.size() &&
            CRYPTO_memcmp(room->entry.code.data(), code.data(), code.size()) == 0) {
            return room.get();
        }
    }
    return nullptr;
}

// Finding a class by name grants nothing by itself: teacherClassRequest also asks teachesIn before
// using the room.
ClassRoom* classByName(ServerState& state, std::string_view name) {
    for (auto& room : state.classes) {
        if (room->entry.name == name) {
            return room.get();
        }
    }
    return nullptr;
}

std::string quoted(const std::string& version) {
    return "\"" + version + "\"";
}

// Undoes quoted() for a version that a client sends back: both "7" in quotes and W/"7" give 7.
// Text without quotes, such as *, is returned unchanged.
std::string unquoted(std::string text) {
    if (text.starts_with("W/")) {
        text.erase(0, 2);
    }
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// The version is sent even when there are no bytes, so a client has something to put in If-Match
// for its first write.
void sendScore(Response& res, int status, const ScoreFile& file) {
    // An empty score file turns 200 into 204, but a 412 stays 412 so that the clash is not hidden.
    res.status = file.bytes.empty() && status == 200 ? 204 : status;
    res.set_header("ETag", quoted(file.version));
    res.set_header("Cache-Control", "no-store");
    if (!file.bytes.empty()) {
        res.set_content(std::string(file.bytes.begin(), file.bytes.end()),
                        "application/octet-stream");
    }
}

// The file name and the system's error go to the log; the client is told just whether the disk is
// full (507) or the write failed otherwise (500).
void failedWrite(ServerState& state, Response& res, const ClassRoom& room, Outcome outcome,
                 const std::string& file, const std::string& error) {
    state.log("class " + room.entry.name + ": cannot write " + file + ": " + error);
    answer(res, outcome == Outcome::diskFull ? 507 : 500,
           outcome == Outcome::diskFull ? "the disk is full" : "the file cannot be written");
}

// The client names the version it last read, and the file is replaced on that condition, so two
// devices do not silently overwrite each other's scores.
void putScore(ServerState& state, ClassRoom& room, const Request& req, Response& res) {
    // Without a version there is nothing to compare, so the write is refused instead of being done
    // blindly.
    if (!req.has_header("If-Match")) {
        return answer(res, 428, "a score file is written with If-Match");
    }
    if (req.body.size() != scoreFileBytes) {
        state.log("class " + room.entry.name + ": a score file of " +
                  std::to_string(req.body.size()) + " bytes from " + req.remote_addr);
        return answer(res, 400, "a score file is 1200 bytes");
    }
    // A view of the request's body, not a copy; it is valid as long as `req` is.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(req.body.data()), req.body.size());
    const ScoreWrite write =
        room.files->replaceScore(bytes, unquoted(req.get_header_value("If-Match")));
    switch (write.outcome) {
    case Outcome::stored:
    // A duplicate is answered like a fresh write, so a client that repeats a request after a lost
    // reply sees success.
    case Outcome::duplicate:
        return sendScore(res, 200, write.now);
    // The reply carries the file as it is now with its version, so the client can merge and try
    // again without another GET.
    case Outcome::clash:
        return sendScore(res, 412, write.now);
    case Outcome::diskFull:
    case Outcome::failed:
        return failedWrite(state, res, room, write.outcome, "ZARNIX.SCO", write.error);
    }
}

// Length 8 to 64, and no separators, spaces or line breaks can get into the row's identity.
bool isDevice(std::string_view text) {
    return text.size() >= shortestDevice && text.size() <= longestDevice &&
           text.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
               std::string_view::npos;
}

// The whole text must be a number above zero: "12x", "0", empty text and numbers too large for 64
// bits all fail.
bool parseSequence(const std::string& text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value > 0;
}

// Device and sequence number together identify a row, which lets appendRow tell a repeated row
// from a new one. A client must therefore reuse the number when it sends the same row again.
void postRow(ServerState& state, ClassRoom& room, const Request& req, Response& res) {
    const std::string file = req.get_param_value("file");
    RowId id{req.get_param_value("device"), 0};
    if ((file != "CSV" && file != "DAT") || !isDevice(id.device) ||
        !parseSequence(req.get_param_value("seq"), id.sequence)) {
        return answer(res, 400, "a row needs file=CSV or DAT, device and seq");
    }
    const RowFile which = file == "CSV" ? RowFile::answers : RowFile::games;
    // The body is checked before anything is written; what gets appended is the head and record
    // that checkRow hands back, not the raw body.
    const CheckedRow row = checkRow(which, req.body);
    if (!row.error.empty()) {
        state.log("class " + room.entry.name + ": a row for ZARNIX." + file + " from " +
                  req.remote_addr + " is refused: " + row.error);
        return answer(res, 400, "not a row: " + row.error);
    }
    const RowWrite write = room.files->appendRow(which, id, row.head, row.record);
    // Both outcomes are 200: a client may keep sending a row until it sees that status, and then
    // drop it.
    if (write.outcome == Outcome::stored || write.outcome == Outcome::duplicate) {
        res.set_header("Cache-Control", "no-store");
        return answer(res, 200, write.outcome == Outcome::stored ? "stored" : "stored before");
    }
    failedWrite(state, res, room, write.outcome, "ZARNIX." + file, write.error);
}

// The name is just a key in `state.web`; no path is opened, so a name like "../x" is simply not
// found. An empty name means the start page.
void serveWebFile(ServerState& state, const std::string& name, Response& res) {
    const auto found = state.web.find(name.empty() ? "index.html" : name);
    if (found == state.web.end()) {
        return answer(res, 404, "not found");
    }
    res.status = 200;
    // Unlike no-store, no-cache lets a browser keep its copy but makes it ask again before using
    // it.
    res.set_header("Cache-Control", "no-cache");
    res.set_content(found->second.bytes, found->second.type.c_str());
}

void classRequest(ServerState& state, const Request& req, Response& res) {
    const std::string_view rest = std::string_view(req.path).substr(classPrefix.size());
    // For "/c/abc/api/score" the code is "abc" and the part inside is "api/score". Without a slash
    // the whole rest is taken as the code.
    const auto slash = rest.find('/');
    ClassRoom* room = classByCode(state, rest.substr(0, slash));
    if (room == nullptr) {
        return answer(res, 404, "no such class");
    }
    // The class's code is part of the address, so browsers are told not to pass that address on as
    // a referrer.
    res.set_header("Referrer-Policy", "no-referrer");
    // Relative links in the web build resolve under the class only when the address ends in a
    // slash. The code has been checked by now, so an unknown one gets 404 and no redirect.
    if (slash == std::string_view::npos) {
        res.set_redirect(req.path + "/", 301);
        return;
    }
    const std::string inside(rest.substr(slash + 1));
    const bool get = req.method == "GET" || req.method == "HEAD";
    if (inside == "api/score" && get) {
        return sendScore(res, 200, room->files->readScore());
    }
    if (inside == "api/score" && req.method == "PUT") {
        return putScore(state, *room, req, res);
    }
    if (inside == "api/rows" && req.method == "POST") {
        return postRow(state, *room, req, res);
    }
    if (inside == "api/class" && get) {
        res.set_header("Cache-Control", "no-store");
        return answer(res, 200, room->entry.name);
    }
    // Stops unmatched api/ addresses from falling through to the web files. Reaching this with
    // api/score or api/rows means the method was wrong, hence 405.
    if (inside.starts_with("api/")) {
        return answer(res, inside == "api/score" || inside == "api/rows" ? 405 : 404,
                      "no such call");
    }
    if (!get) {
        return answer(res, 405, "only GET");
    }
    serveWebFile(state, inside, res);
}

// Gives the first cookie of that name, or empty text when there is none; callers treat an empty
// value as no session.
std::string cookieValue(const Request& req, std::string_view name) {
    const std::string cookies = req.get_header_value("Cookie");
    // `rest` and `pair` are views into `cookies`, which is why the header is kept in a variable of
    // its own.
    std::string_view rest = cookies;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
        while (pair.starts_with(' ')) {
            pair.remove_prefix(1);
        }
        // The '=' must follow at once, so looking for "id" does not match "id2=5". The size test
        // makes that index valid.
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
            return std::string(pair.substr(name.size() + 1));
        }
    }
    return "";
}

// The time comes from `state.now`, so a test can move the clock to try out expiry.
std::optional<std::string> loggedIn(ServerState& state, const Request& req) {
    const std::string token = cookieValue(req, sessionCookie);
    return token.empty() ? std::nullopt : state.sessions.teacherOf(token, state.now());
}

// `end` adds Max-Age=0, which makes the browser delete the cookie; name and path must stay the
// same as at login for that. Secure is left out without TLS, since browsers would not send such a
// cookie back over plain HTTP.
std::string cookie(const ServerState& state, const std::string& value, bool end) {
    return std::string(sessionCookie) + "=" + value + "; Path=/; HttpOnly; SameSite=Strict" +
           (state.secure ? "; Secure" : "") + (end ? "; Max-Age=0" : "");
}

void htmlPage(Response& res, int status, const std::string& html) {
    teacherHeaders(res);
    res.status = status;
    res.set_content(html, htmlType);
}

// This decides both which classes a teacher sees listed and which ones their requests may open.
bool teachesIn(const ClassRoom& room, const std::string& teacher) {
    for (const auto& name : room.entry.teachers) {
        if (name == teacher) {
            return true;
        }
    }
    return false;
}

void login(ServerState& state, const Request& req, Response& res) {
    // Checked before any hashing, so an address that has to wait costs no scrypt run. The count is
    // kept by address, not by teacher's name.
    const auto wait = state.throttle.waitFor(req.remote_addr, state.now());
    if (wait.count() > 0) {
        res.set_header("Retry-After", std::to_string(wait.count()));
        return htmlPage(res, 429,
                        loginPage("Too many wrong passwords: wait " + std::to_string(wait.count()) +
                                  " s, then try again."));
    }
    httplib::Params form;
    // The fields are taken from the body alone; a name or password in the address's query is
    // ignored.
    httplib::detail::parse_query_text(req.body, form);
    const auto field = [&](const char* key) {
        const auto found = form.find(key);
        return found == form.end() ? std::string() : found->second;
    };
    const std::string name = field("name");
    const auto stored = state.teachers.find(name);
    bool good = false;
    {
        // The block ends the lock before logging and answering. The decoy is also made under it,
        // so the first login to get here costs one hash more.
        const std::lock_guard hold(state.hashing);
        // An unknown name costs the same hash, so its answer comes as late.
        static const std::string decoy = hashPassword("decoy");
        // The password is hashed first and the name tested after: with the two swapped, && would
        // skip the hash for unknown names. The name test also refuses someone who types the
        // decoy's own password.
        good = passwordMatches(field("password"),
                               stored == state.teachers.end() ? decoy : stored->second) &&
               stored != state.teachers.end();
    }
    // An unknown name and a wrong password get the same answer, and the log line does not tell
    // them apart either.
    if (!good) {
        state.throttle.failed(req.remote_addr, state.now());
        state.log("a failed login from " + req.remote_addr);
        return htmlPage(res, 401, loginPage("That name and password do not match."));
    }
    state.throttle.succeeded(req.remote_addr);
    res.set_header("Set-Cookie", cookie(state, state.sessions.open(name, state.now()), false));
    teacherHeaders(res);
    // 303 makes the browser fetch the page with GET, so reloading it does not send the password
    // again.
    res.set_redirect("/teacher/", 303);
}

// Built from the Host header, so the link uses the name and port by which the teacher reached the
// server. Without that header the word HOST stands in its place.
std::string classAddress(const ServerState& state, const Request& req, const ClassEntry& entry) {
    const std::string host = req.get_header_value("Host");
    return std::string(state.secure ? "https://" : "http://") + (host.empty() ? "HOST" : host) +
           "/c/" + entry.code + "/";
}

// Each line points at an entry held in `state.classes` and does not copy it, so the page must be
// built while the state is alive.
void classesOfTeacher(ServerState& state, const Request& req, Response& res,
                      const std::string& teacher) {
    std::vector<ClassLine> lines;
    for (const auto& room : state.classes) {
        if (teachesIn(*room, teacher)) {
            lines.push_back({&room->entry, classAddress(state, req, room->entry)});
        }
    }
    htmlPage(res, 200, classesPage(teacher, lines));
}

report::DayNumber today() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills a variable of this call, whereas localtime shares one buffer between
    // threads.
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12. The day is that
    // of the server's own time zone.
    return report::dayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

// A day that cannot be read does not stop the report: that limit is left open and the page shows
// the message with the unfiltered side included.
void reportOf(const ClassRoom& room, const Request& req, Response& res) {
    ReportChoice choice{req.get_param_value("player"), req.get_param_value("from"),
                        req.get_param_value("to")};
    report::Filter filter;
    std::string problem;
    if (!choice.player.empty()) {
        filter.players.push_back(choice.player);
    }
    // Empty text means no limit and is no problem; text that does not parse also leaves the limit
    // unset but sets the message.
    const auto takeDay = [&](const std::string& text, std::optional<report::DayNumber>& day) {
        day = text.empty() ? std::nullopt : report::parseIsoDate(text);
        if (!text.empty() && !day) {
            problem = "A day is written like 2026-12-21.";
        }
    };
    takeDay(choice.from, filter.from);
    takeDay(choice.to, filter.to);
    const auto figures = report::readClassFolders({room.entry.folder}, filter);
    htmlPage(
        res, 200,
        withFilterForm(report::reportPage(figures, today()), room.entry.name, choice, problem));
}

// The whole file is read into memory before it is sent. A result other than File is answered with
// 404, and the teachers' headers are set before that so both answers carry them.
void download(const ClassRoom& room, RowFile file, Response& res) {
    const std::string path = room.files->pathOf(file);
    const FileRead read = readRegularFile(path, std::size_t{1} << 31);
    teacherHeaders(res);
    if (read.found != FileRead::Found::File) {
        return answer(res, 404, "the class has no such file yet");
    }
    // The name offered to the browser comes from the server's own path, not from the request.
    const std::string name = std::filesystem::path(path).filename().string();
    res.status = 200;
    res.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
    res.set_content(std::string(read.bytes.begin(), read.bytes.end()),
                    file == RowFile::answers ? "text/csv; charset=utf-8" : textType);
}

void teacherClassRequest(ServerState& state, const Request& req, Response& res,
                         const std::string& teacher) {
    const std::string_view rest = std::string_view(req.path).substr(teacherClassPrefix.size());
    const auto slash = rest.find('/');
    ClassRoom* room = classByName(state, rest.substr(0, slash));
    // A class that does not exist and one taught by somebody else get the same answer, so a
    // teacher cannot find out the names of other classes.
    if (room == nullptr || !teachesIn(*room, teacher) || slash == std::string_view::npos) {
        return answer(res, 404, "no such class of yours");
    }
    const std::string_view what = rest.substr(slash + 1);
    if (what == "report") {
        return reportOf(*room, req, res);
    }
    // Two fixed names are matched and turned into a RowFile; no text from the request becomes part
    // of a path.
    if (what == "ZARNIX.CSV" || what == "ZARNIX.DAT") {
        return download(*room, what == "ZARNIX.CSV" ? RowFile::answers : RowFile::games, res);
    }
    answer(res, 404, "not found");
}

void teacherRequest(ServerState& state, const Request& req, Response& res) {
    const bool get = req.method == "GET" || req.method == "HEAD";
    // The login page comes before the session check, or nobody without a session could reach it.
    if (req.path == "/teacher/login") {
        if (req.method == "POST") {
            return login(state, req, res);
        }
        return htmlPage(res, 200, loginPage(""));
    }
    const auto teacher = loggedIn(state, req);
    // Handled before the check for a teacher, so a browser whose session has run out still gets
    // its cookie removed. It must be a POST, so merely following a link does not log anyone out.
    if (req.path == "/teacher/logout" && req.method == "POST") {
        state.sessions.close(cookieValue(req, sessionCookie));
        res.set_header("Set-Cookie", cookie(state, "", true));
        teacherHeaders(res);
        return res.set_redirect("/teacher/login", 303);
    }
    if (!teacher) {
        teacherHeaders(res);
        // A visitor at the start page is led to the login form; deeper addresses and other methods
        // get a plain 401.
        if (get && req.path == teacherPrefix) {
            return res.set_redirect("/teacher/login", 303);
        }
        return answer(res, 401, "log in first");
    }
    // Login and logout are done with by now, and what remains only reads.
    if (!get) {
        return answer(res, 405, "only GET");
    }
    if (req.path == teacherPrefix) {
        return classesOfTeacher(state, req, res, *teacher);
    }
    if (req.path.starts_with(teacherClassPrefix)) {
        return teacherClassRequest(state, req, res, *teacher);
    }
    answer(res, 404, "not found");
}

} // namespace

// The classes are set up before the state is handed over, so a caller gets either all of them or
// null. Folders made before a failure stay on the disk.
std::unique_ptr<ServerState> makeServerState(ServerConfig config, TeacherHashes teachers,
                                             WebFiles web, std::string& error) {
    auto state = std::make_unique<ServerState>();
    for (const ClassEntry& entry : config.classes) {
        std::error_code failure;
        std::filesystem::create_directories(entry.folder, failure);
        // This test decides, not the result of the creation: a folder that was there already is
        // fine, and a plain file of that name is not.
        if (!std::filesystem::is_directory(entry.folder, failure)) {
            error = "class " + entry.name + ": no folder " + entry.folder;
            return nullptr;
        }
        // The room holds its own copy of the entry. Being on the heap, it keeps its address while
        // the vector grows, so pointers to it stay valid.
        state->classes.push_back(std::make_unique<ClassRoom>(
            ClassRoom{entry, std::make_unique<ClassFiles>(entry.folder)}));
    }
    // Must be read before `config` is moved away on the next line.
    state->secure = !config.tlsCert.empty();
    state->config = std::move(config);
    state->teachers = std::move(teachers);
    state->web = std::move(web);
    return state;
}

// The first matching prefix wins. The nosniff header is set before branching, so every answer made
// below has it, errors and redirects included.
void respond(ServerState& state, const Request& req, Response& res) {
    res.set_header("X-Content-Type-Options", "nosniff");
    const std::string_view path = req.path;
    if (path.starts_with(classPrefix)) {
        return classRequest(state, req, res);
    }
    // There is no public start page: the bare address leads to the teachers' pages, and pupils
    // need their class's full address.
    if (path == "/teacher" || path == "/") {
        return res.set_redirect("/teacher/", 303);
    }
    if (path.starts_with(teacherPrefix)) {
        return teacherRequest(state, req, res);
    }
    answer(res, 404, "not found");
}

// The handlers keep a reference to `state`, so it must outlive `server`. Each method is registered
// so that respond() chooses the answer even for those it refuses; httplib passes HEAD to the Get
// handler.
void serveWith(httplib::Server& server, ServerState& state) {
    const auto handler = [&state](const Request& req, Response& res) { respond(state, req, res); };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    server.Patch(".*", handler);
    server.Options(".*", handler);
    // Catches what a handler throws, such as randomBytes without a random source. The details go
    // to the log and the client gets a bare 500.
    server.set_exception_handler(
        [&state](const Request& req, Response& res, std::exception_ptr failure) {
            try {
                // An exception_ptr cannot be looked into directly; throwing it again lets the
                // catch clauses get at its message.
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                state.log("a request for " + req.path + " failed: " + e.what());
            } catch (...) {
                state.log("a request for " + req.path + " failed");
            }
            answer(res, 500, "the server failed");
        });
}

} // namespace zarnix::server
