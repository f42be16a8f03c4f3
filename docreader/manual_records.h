// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "docreader/manual_layout.h"

namespace docreader {

// Each record: one line of the manual, a line feed, NUL padding.
extern const char manualRecords[recordCount][recordSize];

} // namespace docreader
