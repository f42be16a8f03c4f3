// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_home.h"

#include <cstdlib>

namespace zarnix {

// The test for a leading slash also turns down an empty variable, so the result is an absolute
// path or nothing: HOME=/home/x gives /home/x/.local/share.
std::string userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? std::string(home) + "/.local/share" : "";
}

} // namespace zarnix
