// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "report/class_figures.h"

namespace zarnix::report {

// The whole report as one HTML page that needs nothing from outside: the
// class first, then a child to a printed page.
std::string reportPage(const ClassFigures& figures, DayNumber madeOn);

} // namespace zarnix::report
