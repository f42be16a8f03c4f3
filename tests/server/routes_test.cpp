// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/routes.h"

#include "server/row_check.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

namespace zarnix::server {
namespace {

using testing::answerRow;
using testing::classCode;
using testing::csvHead;
using testing::datHead;
using testing::gameRecord;
using testing::ServerFixture;

// Sends requests through respond without a network and checks status, headers, body and the files
// left in the class folder. Pages used by pupils are reached through the class code in the
// address, while teacher pages need the session cookie that a login sets. The fixture supplies the
// state, so a test can swap its clock or its file store before sending a request. The last test
// goes below the routes and tries checkRow itself, which splits a posted body into an optional
// head and one row.
const std::string base = std::string("/c/") + classCode + "/";

struct RoutesTest : ::testing::Test, ServerFixture {
    // Logs ada in; her session's cookie header.
    std::string logIn(const std::string& from = "10.0.0.1") {
        // The plus sign is how a form sends a space, so this is the password "right horse".
        const auto res = call("POST",
                              "/teacher/login",
                              "name=ada&password=right+horse",
                              {{"Content-Type", "application/x-www-form-urlencoded"}},
                              from);
        EXPECT_EQ(res.status, 303);
        const std::string cookie = res.get_header_value("Set-Cookie");
        // Only the part before the first semicolon, name and value, is sent back in a Cookie
        // header; the attributes after it are meant for the browser.
        return cookie.substr(0, cookie.find(';'));
    }
};

TEST_F(RoutesTest, ClassAddressServesThePageAndNothingOfTheRecord) {
    EXPECT_EQ(call("GET", base).status, 200);
    EXPECT_EQ(call("GET", base + "zarnix.js").body, "// js");
    // Without the final slash the page's relative links would resolve one level too high, so the
    // address is redirected.
    EXPECT_EQ(call("GET", std::string("/c/") + classCode).status, 301);
    struct Case {
        const char* method;
        std::string path;
        int status;
    };
    // An address that exists but not for this method gives 405, a teacher address without a
    // session gives 401, and the rest give 404. The shortened code still has 17 characters, so it
    // is well formed and fails only because no class has it.
    const std::vector<Case> cases{
        {"GET", "/c/nosuchclassnosuchclass/", 404},
        {"GET", "/c/k3j4h5g6f7d8s9a0z/", 404}, // a code one letter short
        {"GET", base + "ZARNIX.CSV", 404},
        {"GET", base + "ZARNIX.DAT", 404},
        {"GET", base + "../teacher/class/4b/ZARNIX.CSV", 404},
        {"GET", base + "..%2f..%2fetc%2fpasswd", 404},
        {"GET", base + "/etc/passwd", 404},
        {"GET", base + std::string(5000, 'a'), 404},
        {"GET", base + "api/rows", 405},
        {"GET", base + "api/files", 404},
        {"POST", base + "index.html", 405},
        {"DELETE", base + "api/score", 405},
        {"GET", "/teacher/class/4b/ZARNIX.CSV", 401},
        {"GET", "/teacher/class/4b/report", 401},
        {"GET", "/etc/passwd", 404},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.method, c.path).status, c.status) << c.method << " " << c.path;
    }
}

TEST_F(RoutesTest, ScoreFileGoesByVersion) {
    const auto none = call("GET", base + "api/score");
    EXPECT_EQ(none.status, 204);
    // The answer has no body, but its ETag gives a page the value it must send back to create the
    // file.
    EXPECT_EQ(none.get_header_value("ETag"), "\"none\"");
    const std::string bytes(scoreFileBytes, 'q');
    // A write that names no version is refused outright, since it could overwrite another page's
    // scores unseen.
    EXPECT_EQ(call("PUT", base + "api/score", bytes).status, 428);
    // The version is right here, so the one byte too many is what brings the 400.
    EXPECT_EQ(call("PUT", base + "api/score", bytes + "x", {{"If-Match", "\"none\""}}).status, 400);
    const auto put = call("PUT", base + "api/score", bytes, {{"If-Match", "\"none\""}});
    ASSERT_EQ(put.status, 200);
    // This repeats the request that has just succeeded. It fails although the bytes are equal,
    // because the version "none" no longer holds; the answer brings the current bytes and their
    // ETag, so the page can retry without another GET.
    const auto clash = call("PUT", base + "api/score", bytes, {{"If-Match", "\"none\""}});
    EXPECT_EQ(clash.status, 412);
    EXPECT_EQ(clash.body, bytes);
    EXPECT_EQ(clash.get_header_value("ETag"), put.get_header_value("ETag"));
    const auto got = call("GET", base + "api/score");
    EXPECT_EQ(got.body, bytes);
    // The ETag goes into If-Match exactly as it was received, quotes included.
    EXPECT_EQ(call("PUT",
                   base + "api/score",
                   std::string(scoreFileBytes, 'r'),
                   {{"If-Match", got.get_header_value("ETag")}})
                  .status,
              200);
}

TEST_F(RoutesTest, RowsAreCheckedStoredOnceAndLogged) {
    // The prefix ends in "seq=", so each request adds only its own number.
    const std::string rows = base + "api/rows?file=CSV&device=page0001&seq=";
    EXPECT_EQ(call("POST", rows + "1", csvHead + answerRow(1)).body, "stored\n");
    // Sending a row again is no error for the page: it learns that the row is already kept and can
    // stop sending it.
    EXPECT_EQ(call("POST", rows + "1", csvHead + answerRow(1)).body, "stored before\n");
    EXPECT_EQ(
        call("POST", base + "api/rows?file=DAT&device=page0001&seq=2", datHead + gameRecord).status,
        200);
    // Number 3 has not been stored, so no refusal here can come from a repeated id. The first row
    // is laid out like a good one but gives 99 as the result of 7 + 8; others hold two rows, a
    // head alone, or a bad number, file or device.
    const std::vector<std::pair<std::string, std::string>> refused{
        {rows + "3", "2026-12-07T09:00:05+01:00,ANN,Climber,+,12,7,+,8,99,x,15,1,4.0\r\n"},
        {rows + "3", answerRow(3) + answerRow(4)},
        {rows + "3", csvHead},
        {rows + "3", "{\"row\": 1}"},
        {rows + "3", std::string(2000, 'a')},
        {rows + "0", answerRow(3)},
        {rows + "x", answerRow(3)},
        {base + "api/rows?file=SCO&device=page0001&seq=3", answerRow(3)},
        {base + "api/rows?file=CSV&device=p&seq=3", answerRow(3)},
        {base + "api/rows?file=CSV&device=page/../x&seq=3", answerRow(3)},
        {base + "api/rows?file=DAT&device=page0001&seq=3", gameRecord + gameRecord},
    };
    for (const auto& [path, body] : refused) {
        EXPECT_EQ(call("POST", path, body).status, 400) << path << " " << body;
    }
    EXPECT_FALSE(logged.empty());
    ServerFixture::logged.clear();
    const FileRead csv = readRegularFile(classFolder() + "/ZARNIX.CSV", 1 << 20);
    // The file still holds the first row alone, so none of the refused bodies left anything
    // behind.
    EXPECT_EQ(std::string(csv.bytes.begin(), csv.bytes.end()), csvHead + answerRow(1));
}

TEST_F(RoutesTest, FullDiskIsTold) {
    // Only the file store of class 4b is replaced, by one on the same folder with no space left;
    // the other parts of the state stay as they were.
    state->classes.front()->files =
        std::make_unique<ClassFiles>(classFolder(), DiskSpace{std::size_t{0}});
    EXPECT_EQ(call("POST", base + "api/rows?file=CSV&device=page0001&seq=1", csvHead + answerRow(1))
                  .status,
              507);
    EXPECT_EQ(
        call(
            "PUT", base + "api/score", std::string(scoreFileBytes, 'q'), {{"If-Match", "\"none\""}})
            .status,
        507);
    // One line for each of the two failed writes, so someone reading the log learns of the full
    // disk as well as the page.
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(RoutesTest, TeacherSeesOnlyHerClassesAfterLogin) {
    // A row is stored first so that the report and the download have something to show.
    call("POST", base + "api/rows?file=CSV&device=page0001&seq=1", csvHead + answerRow(1));
    EXPECT_EQ(call("GET", "/teacher/").status, 303);
    EXPECT_EQ(call("GET", "/teacher/").get_header_value("Location"), "/teacher/login");
    EXPECT_EQ(call("GET", "/teacher/login").status, 200);

    const std::string cookie = logIn();
    // A second login, made only to look at the complete Set-Cookie header, which logIn cuts down
    // to name and value.
    const auto login =
        call("POST", "/teacher/login", "name=ada&password=right+horse", {}, "10.0.0.9");
    const std::string flags = login.get_header_value("Set-Cookie");
    for (const char* flag : {"HttpOnly", "SameSite=Strict", "Path=/"}) {
        EXPECT_NE(flags.find(flag), std::string::npos) << flags;
    }
    EXPECT_EQ(flags.find("Secure"), std::string::npos); // plain http here

    // The session stands behind another cookie, so the server has to find it by name in the list
    // and cannot take the whole header for it.
    const httplib::Headers session{{"Cookie", "theme=dark; " + cookie}};
    const auto classes = call("GET", "/teacher/", "", session);
    EXPECT_EQ(classes.status, 200);
    EXPECT_NE(classes.body.find(classCode), std::string::npos);
    // The other class belongs to bert, and its code would open its pages to anyone who reads it,
    // so it must not appear in ada's list.
    EXPECT_EQ(classes.body.find("otherclassotherclass"), std::string::npos);
    const auto report =
        call("GET", "/teacher/class/4b/report?player=ANN&from=2026-12-01", "", session);
    EXPECT_EQ(report.status, 200);
    EXPECT_NE(report.body.find("ANN"), std::string::npos);
    // The form keeps the chosen player, so the filter is still filled in when the report comes
    // back.
    EXPECT_NE(report.body.find("name=\"player\" value=\"ANN\""), std::string::npos);
    // The page holds pupils' results, and no-store tells browsers and proxies not to keep a copy.
    EXPECT_EQ(report.get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(call("GET", "/teacher/class/4b/ZARNIX.CSV", "", session).body,
              csvHead + answerRow(1));
    // Class 5c exists, but ada gets the same 404 as for an unknown address and so does not learn
    // that it does.
    EXPECT_EQ(call("GET", "/teacher/class/5c/report", "", session).status, 404);
    EXPECT_EQ(call("GET", "/teacher/class/../4b/report", "", session).status, 404);

    call("POST", "/teacher/logout", "", session);
    // The same cookie is sent again after logout. The 401 shows that the session ended on the
    // server and not merely in the browser.
    EXPECT_EQ(call("GET", "/teacher/class/4b/report", "", session).status, 401);
    EXPECT_EQ(
        call("GET", "/teacher/class/4b/report", "", {{"Cookie", "zarnix_session=0000"}}).status,
        401);
}

TEST_F(RoutesTest, WrongPasswordsSlowTheirAddress) {
    Clock::time_point now = Clock::now();
    // The server's clock now reads this local variable, so the waits pass by changing it and the
    // test does not have to sleep.
    state->now = [&now] { return now; };
    const auto tryLogin = [&](const char* password, const char* from) {
        return call(
                   "POST", "/teacher/login", std::string("name=ada&password=") + password, {}, from)
            .status;
    };
    // Traced in seconds: the failure at 0 blocks the address until 1, and the failure at 1 blocks
    // it for two more, until 3. The try at 2 is therefore refused and the one at 3 let in, which
    // also shows that a refused try does not lengthen the wait.
    EXPECT_EQ(tryLogin("wrong", "10.0.0.5"), 401);
    EXPECT_EQ(tryLogin("right+horse", "10.0.0.5"), 429); // even the right one waits
    EXPECT_EQ(tryLogin("right+horse", "10.0.0.6"), 303); // another address does not
    now += std::chrono::seconds(1);
    EXPECT_EQ(tryLogin("wrong", "10.0.0.5"), 401);
    now += std::chrono::seconds(1);
    EXPECT_EQ(tryLogin("right+horse", "10.0.0.5"), 429); // two seconds after the second
    now += std::chrono::seconds(1);
    EXPECT_EQ(tryLogin("right+horse", "10.0.0.5"), 303);
    EXPECT_EQ(tryLogin("x", "10.0.0.7"), 401);
    EXPECT_EQ(call("POST", "/teacher/login", "name=nobody&password=x", {}, "10.0.0.8").status, 401);
}

TEST(RowCheck, TakesOnlyWholeRowsTheReportReads) {
    struct Case {
        RowFile file;
        std::string body;
        std::string head;
        bool good;
    };
    // The head column is what checkRow should split off, empty when the body is a row alone. The
    // game record cut by two characters loses only its opening line break, and that is enough to
    // refuse it.
    const std::vector<Case> cases{
        {RowFile::answers, answerRow(1), "", true},
        {RowFile::answers, csvHead + answerRow(1), csvHead, true},
        {RowFile::answers, answerRow(1).substr(0, 40), "", false},
        {RowFile::answers, answerRow(1) + answerRow(2), "", false},
        {RowFile::answers, "\"unclosed,ANN\r\n", "", false},
        {RowFile::answers,
         "time,player,game,operators,highest_number,a,op,b,result,shown,response,correct,"
         "seconds\r\n" +
             answerRow(1),
         "",
         false},
        {RowFile::answers, "", "", false},
        {RowFile::games, datHead + gameRecord, datHead, true},
        {RowFile::games, gameRecord, "", true},
        {RowFile::games, "junk\r\n" + gameRecord, "", false},
        {RowFile::games, gameRecord + gameRecord, "", false},
        {RowFile::games, gameRecord.substr(2), "", false},
        {RowFile::games, answerRow(1), "", false},
    };
    for (const Case& c : cases) {
        const CheckedRow row = checkRow(c.file, c.body);
        EXPECT_EQ(row.error.empty(), c.good) << c.body << ": " << row.error;
        if (c.good) {
            // The head is compared for accepted bodies only; for a refused one the test expects
            // nothing of it.
            EXPECT_EQ(row.head, c.head);
        }
    }
}

} // namespace
} // namespace zarnix::server
