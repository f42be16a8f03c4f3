// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zarnix {

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share; empty when neither is usable.
std::string userDataHome();

} // namespace zarnix
