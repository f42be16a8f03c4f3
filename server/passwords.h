// SPDX-License-Identifier: GPL-3.0-or-later
// Teachers' passwords: stored only as salted scrypt hashes (memory-hard),
// compared in constant time; session tokens and class codes from the
// system's random source.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace zarnix::server {

// "scrypt$LOG2N$R$P$SALT$HASH" (hexadecimal) of a fresh random salt.
std::string hashPassword(std::string_view password);
// Whether `password` gives `stored`; false for anything not a hash of ours.
bool passwordMatches(std::string_view password, std::string_view stored);

// `bytes` random bytes as hexadecimal digits.
std::string randomHex(std::size_t bytes);
// Letters and digits, about 5.9 bits each, `length` of them.
std::string randomCode(std::size_t length);

// The teachers' file: one "name:hash" a line.
using TeacherHashes = std::map<std::string, std::string>;
std::optional<TeacherHashes> parseTeachers(std::string_view text, std::string& error);
std::string teachersText(const TeacherHashes& teachers);

} // namespace zarnix::server
