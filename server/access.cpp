// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/access.h"

#include "server/passwords.h"

#include <algorithm>

namespace zarnix::server {

namespace {

// Keeps teachers' sessions and failed logins in two maps in memory, each under its own mutex, so
// neither outlasts the program. Callers pass in the time. A login asks waitFor before it tries the
// password and then reports to failed or succeeded.
constexpr std::size_t sessionTokenBytes = 32;
constexpr std::size_t mostSessions = 10000;
constexpr std::size_t mostAddresses = 100000;
constexpr std::chrono::seconds longestWait{60};

template <typename Map, typename Over> void forgetWhere(Map& map, Over over) {
    for (auto it = map.begin(); it != map.end();) {
        it = over(it->second) ? map.erase(it) : std::next(it);
    }
}

} // namespace

std::string Sessions::open(const std::string& teacher, Clock::time_point now) {
    const std::string token = randomHex(sessionTokenBytes);
    const std::lock_guard hold(mutex_);
    if (sessions_.size() >= mostSessions) {
        forgetWhere(sessions_, [&](const Session& s) { return s.ends <= now; });
    }
    // Reached when clearing the ended sessions freed no place. The map is ordered by token, and
    // tokens are random, so the one dropped is an arbitrary session and not the oldest.
    if (sessions_.size() >= mostSessions) {
        sessions_.erase(sessions_.begin());
    }
    sessions_[token] = {teacher, now + sessionLife};
    return token;
}

std::optional<std::string> Sessions::teacherOf(const std::string& token, Clock::time_point now) {
    const std::lock_guard hold(mutex_);
    const auto found = sessions_.find(token);
    if (found == sessions_.end()) {
        return std::nullopt;
    }
    if (found->second.ends <= now) {
        sessions_.erase(found);
        return std::nullopt;
    }
    return found->second.teacher;
}

void Sessions::close(const std::string& token) {
    const std::lock_guard hold(mutex_);
    sessions_.erase(token);
}

std::chrono::seconds LoginThrottle::waitFor(const std::string& address, Clock::time_point now) {
    const std::lock_guard hold(mutex_);
    const auto found = addresses_.find(address);
    if (found == addresses_.end() || found->second.until <= now) {
        return std::chrono::seconds{0};
    }
    // Rounded up, so that 0.2 seconds left gives 1 and not the zero that means the address may
    // try.
    return std::chrono::ceil<std::chrono::seconds>(found->second.until - now);
}

void LoginThrottle::failed(const std::string& address, Clock::time_point now) {
    const std::lock_guard hold(mutex_);
    if (addresses_.size() >= mostAddresses) {
        // An entry stays for a minute after its wait is over, so that the count goes on if the
        // address fails again soon.
        forgetWhere(addresses_, [&](const Failures& f) { return f.until + longestWait <= now; });
    }
    Failures& f = addresses_[address];
    // The waits run 1, 2, 4, 8, 16, 32 and then 60 seconds, since 1 << 6 is 64 and is cut to
    // longestWait. Stopping at 7 also keeps the shift from overflowing.
    f.count = std::min(f.count + 1, 7);
    f.until = now + std::min(longestWait, std::chrono::seconds{1 << (f.count - 1)});
}

void LoginThrottle::succeeded(const std::string& address) {
    const std::lock_guard hold(mutex_);
    addresses_.erase(address);
}

} // namespace zarnix::server
