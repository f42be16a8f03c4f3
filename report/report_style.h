// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace zarnix::report {

// The style sheet of the report page, for the screen and for print.
extern const std::string_view reportStyle;

} // namespace zarnix::report
