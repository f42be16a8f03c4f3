// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the certificate.
#pragma once

#include <string>
#include <string_view>

#include "platform/kit.h"

namespace zarnix {

// The banner naming the kind of problems; empty for an unknown set.
std::string operatorBanner(std::string_view operatorSet);
// The date line, e.g. "MARCH 5, 1993".
std::string certificateDate(CalendarDate date);

} // namespace zarnix
