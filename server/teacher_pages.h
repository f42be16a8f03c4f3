// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' pages: the login form, the list of their classes with the
// addresses to hand out, and the report with its filters above it.
#pragma once

#include "server/config.h"

#include <string>
#include <vector>

namespace zarnix::server {

std::string loginPage(std::string_view message);

struct ClassLine {
    const ClassEntry* entry;
    std::string address; // the whole class address, as the children open it
};
std::string classesPage(const std::string& teacher, const std::vector<ClassLine>& classes);

struct ReportChoice {
    std::string player;
    std::string from;
    std::string to;
};
// The report page of `reportHtml` with the form of its filters on top.
std::string withFilterForm(std::string reportHtml, const std::string& className,
                           const ReportChoice& choice, std::string_view problem);

} // namespace zarnix::server
