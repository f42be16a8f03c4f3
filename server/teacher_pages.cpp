// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/teacher_pages.h"

#include "platform/html_text.h"

namespace zarnix::server {

namespace {

// Builds the teachers' HTML as strings. loginPage and classesPage make a body and hand it to page,
// which wraps it in the document and the shared style; withFilterForm instead puts its form into a
// report page that is already complete. The rules from .filters on must stay last in the style,
// because withFilterForm copies everything from there to the end.
constexpr std::string_view style =
    "body{font-family:sans-serif;max-width:46rem;margin:2rem auto;padding:0 1rem;color:#222}"
    "form.inline{display:inline}label{display:block;margin:.6rem 0}"
    "input{font:inherit;padding:.3rem}button{font:inherit;padding:.3rem .8rem}"
    "table{border-collapse:collapse;width:100%}td,th{text-align:left;padding:.4rem;"
    "border-bottom:1px solid #ccc}code{user-select:all}.problem{color:#a00}"
    ".filters{font-family:sans-serif;border:1px solid #ccc;padding:.5rem;margin:0 0 1rem}"
    ".filters label{display:inline;margin-right:1rem}@media print{.filters{display:none}}";

// The title is escaped here, but body goes in as it stands, so a caller has to escape the text it
// puts there.
std::string page(std::string_view title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           htmlEscaped(title) + "</title>\n<style>" + std::string(style) +
           "</style>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

} // namespace

std::string loginPage(std::string_view message) {
    std::string body = "<h1>Zarnix Math Games: teachers</h1>\n";
    if (!message.empty()) {
        body += "<p class=\"problem\" role=\"alert\">" + htmlEscaped(message) + "</p>\n";
    }
    body += "<form method=\"post\" action=\"/teacher/login\">\n"
            "<label>Name <input name=\"name\" autocomplete=\"username\" required></label>\n"
            "<label>Password <input name=\"password\" type=\"password\" "
            "autocomplete=\"current-password\" required></label>\n"
            "<button type=\"submit\">Log in</button>\n</form>\n";
    return page("Zarnix: log in", body);
}

std::string classesPage(const std::string& teacher, const std::vector<ClassLine>& classes) {
    std::string body = "<h1>Your classes</h1>\n<p>Logged in as " + htmlEscaped(teacher) +
                       ". <form class=\"inline\" method=\"post\" action=\"/teacher/logout\">"
                       "<button type=\"submit\">Log out</button></form></p>\n";
    // An empty list ends here, with a sentence in place of a table that would have nothing but its
    // heading row.
    if (classes.empty()) {
        return page("Zarnix: your classes", body + "<p>No class names you as its teacher.</p>\n");
    }
    body += "<table>\n<tr><th>Class</th><th>Address for the children</th><th></th></tr>\n";
    for (const ClassLine& line : classes) {
        // The escaped name serves both as the cell's text and as part of the three links, which
        // for a class "4b" start with /teacher/class/4b/. entry is followed without a test, so it
        // must not be null.
        const std::string name = htmlEscaped(line.entry->name);
        const std::string base = "/teacher/class/" + name + "/";
        body += "<tr><td>" + name + "</td><td><code>" + htmlEscaped(line.address) +
                "</code></td><td><a href=\"" + base + "report\">Report</a> &middot; <a href=\"" +
                base + "ZARNIX.CSV\" download>ZARNIX.CSV</a> &middot; <a href=\"" + base +
                "ZARNIX.DAT\" download>ZARNIX.DAT</a></td></tr>\n";
    }
    return page("Zarnix: your classes", body + "</table>\n");
}

std::string withFilterForm(std::string reportHtml, const std::string& className,
                           const ReportChoice& choice, std::string_view problem) {
    // The form names no action, so the browser sends it to the address the report came from, with
    // player, from and to in the query. The chosen values go back into the fields, so the teacher
    // sees which filter is in force.
    std::string form = "<form class=\"filters\" method=\"get\">"
                       "<a href=\"/teacher/\">Your classes</a> &middot; Class " +
                       htmlEscaped(className) +
                       " &middot; <label>Child <input name=\"player\" value=\"" +
                       htmlEscaped(choice.player) +
                       "\"></label><label>From <input name=\"from\" type=\"date\" value=\"" +
                       htmlEscaped(choice.from) +
                       "\"></label><label>To <input name=\"to\" type=\"date\" value=\"" +
                       htmlEscaped(choice.to) + "\"></label><button type=\"submit\">Show</button>";
    if (!problem.empty()) {
        form += " <span class=\"problem\">" + htmlEscaped(problem) + "</span>";
    }
    // The report does not go through page, so the form brings its own rules along. If .filters
    // were ever gone from the style, find would give npos and substr would throw.
    form += "</form>\n<style>" + std::string(style.substr(style.find(".filters"))) + "</style>\n";
    const auto body = reportHtml.find("<body>\n");
    // The body tag and its newline are 7 characters, so the form becomes the first thing in the
    // body. A report without that exact marker comes back unchanged.
    if (body != std::string::npos) {
        reportHtml.insert(body + 7, form);
    }
    return reportHtml;
}

} // namespace zarnix::server
