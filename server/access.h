// SPDX-License-Identifier: GPL-3.0-or-later
// Who may see a class's record: teachers' sessions (random tokens in a
// cookie) and the slowing of failed logins, one address at a time.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zarnix::server {

using Clock = std::chrono::steady_clock;

inline constexpr const char* sessionCookie = "zarnix_session";
inline constexpr std::chrono::hours sessionLife{12};

class Sessions {
  public:
    // A new session of `teacher`: its token.
    std::string open(const std::string& teacher, Clock::time_point now);
    // The teacher of the session `token`, while it lasts.
    std::optional<std::string> teacherOf(const std::string& token, Clock::time_point now);
    void close(const std::string& token);

  private:
    struct Session {
        std::string teacher;
        Clock::time_point ends;
    };
    std::mutex mutex_;
    std::map<std::string, Session> sessions_;
};

// After a failed login an address waits a second, then twice as long after
// each further failure, up to a minute; a good login clears it.
class LoginThrottle {
  public:
    // How long the address must still wait; zero when it may try.
    std::chrono::seconds waitFor(const std::string& address, Clock::time_point now);
    void failed(const std::string& address, Clock::time_point now);
    void succeeded(const std::string& address);

  private:
    struct Failures {
        int count = 0;
        Clock::time_point until;
    };
    std::mutex mutex_;
    std::map<std::string, Failures> addresses_;
};

} // namespace zarnix::server
