// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/passwords.h"

#include "server/config.h"

#include <charconv>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace zarnix::server {

namespace {

// 16 MiB and some 50 ms a hash on a current machine.
constexpr int log2Cost = 14;
// scrypt works in about 128 * N * r bytes, so 128 * 16384 * 8 gives the 16 MiB above; raising
// either number raises the memory in step.
constexpr int blockSize = 8;
constexpr int parallel = 1;
constexpr std::size_t saltBytes = 16;
constexpr std::size_t hashBytes = 32;
// OpenSSL refuses parameters that need more than this. A stored hash with log2N 15 and r 8 needs
// about 32 MiB and passes; log2N 17 would need 128 MiB and fails.
constexpr std::uint64_t memoryLimit = 64ull << 20;

// The high half of a byte comes first and small bytes keep their zero, so 0x0f gives "0f", the
// form bytesOfHex reads back.
std::string hexOf(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// An odd number of digits is refused at once; empty text gives an empty vector, not a failure.
std::optional<std::vector<unsigned char>> bytesOfHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value, 16);
        // from_chars stops at the first character that is no digit: "1g" yields 1 without an
        // error, so the end must be checked as well.
        if (error != std::errc() || end != hex.data() + 2 * i + 2) {
            return std::nullopt;
        }
        bytes[i] = static_cast<unsigned char>(value);
    }
    return bytes;
}

// Throws when the source fails, so no caller goes on with the zeros the vector starts with.
std::vector<unsigned char> randomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes from the system");
    }
    return bytes;
}

// Both making and checking a hash come through here. Nothing comes back when OpenSSL refuses the
// parameters; otherwise the result has hashBytes bytes.
std::optional<std::vector<unsigned char>>
scrypt(std::string_view password, const std::vector<unsigned char>& salt, int log2N, int r, int p) {
    std::vector<unsigned char> out(hashBytes);
    if (EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(),
                       std::uint64_t{1} << log2N, static_cast<std::uint64_t>(r),
                       static_cast<std::uint64_t>(p), memoryLimit, out.data(), out.size()) != 1) {
        return std::nullopt;
    }
    return out;
}

// Empty fields are kept: "a$$b" gives "a", "" and "b". The fields are views into `text`, which
// must outlive them.
std::vector<std::string_view> fieldsOf(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = text.find(separator);
        fields.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return fields;
        }
        text = text.substr(at + 1);
    }
}

// The whole text must be a number from 1 to `highest`. `value` may be changed even when the answer
// is false.
bool smallNumber(std::string_view text, int& value, int highest) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1 &&
           value <= highest;
}

} // namespace

// The parameters are written beside the salt and hash, so hashes made with an earlier cost still
// match after the constants change.
std::string hashPassword(std::string_view password) {
    const auto salt = randomBytes(saltBytes);
    const auto hash = scrypt(password, salt, log2Cost, blockSize, parallel);
    if (!hash) {
        throw std::runtime_error("scrypt failed");
    }
    return "scrypt$" + std::to_string(log2Cost) + "$" + std::to_string(blockSize) + "$" +
           std::to_string(parallel) + "$" + hexOf(salt) + "$" + hexOf(*hash);
}

bool passwordMatches(std::string_view password, std::string_view stored) {
    const auto f = fieldsOf(stored, '$');
    int log2N = 0;
    int r = 0;
    int p = 0;
    // The upper limits are checked before log2N is used as a shift and before any hashing is done.
    if (f.size() != 6 || f[0] != "scrypt" || !smallNumber(f[1], log2N, 20) ||
        !smallNumber(f[2], r, 16) || !smallNumber(f[3], p, 4)) {
        return false;
    }
    const auto salt = bytesOfHex(f[4]);
    const auto expected = bytesOfHex(f[5]);
    // The comparison below reads hashBytes bytes from both sides, so a shorter stored hash must be
    // turned away here.
    if (!salt || !expected || expected->size() != hashBytes) {
        return false;
    }
    const auto hash = scrypt(password, *salt, log2N, r, p);
    return hash && CRYPTO_memcmp(hash->data(), expected->data(), hashBytes) == 0;
}

std::string randomHex(std::size_t bytes) {
    return hexOf(randomBytes(bytes));
}

std::string randomCode(std::size_t length) {
    static const std::string_view alphabet =
        "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"; // 57, no look-alikes
    std::string code;
    // With 57 letters the last whole multiple is 228, so bytes 228 to 255 are dropped, about one
    // in nine. One batch may thus fall short, and the loop draws another.
    while (code.size() < length) {
        for (unsigned char b : randomBytes(length)) {
            // Bytes at or above the last whole multiple would favour some letters.
            if (b < 256 / alphabet.size() * alphabet.size() && code.size() < length) {
                code += alphabet[b % alphabet.size()];
            }
        }
    }
    return code;
}

// One bad line rejects the whole text. A name given twice keeps its last hash, and `error` is left
// alone on success.
std::optional<TeacherHashes> parseTeachers(std::string_view text, std::string& error) {
    TeacherHashes teachers;
    long line = 0;
    for (std::string_view row : fieldsOf(text, '\n')) {
        // Comments and empty lines count too, so the number in an error is the one an editor
        // shows.
        ++line;
        if (row.ends_with('\r')) {
            row.remove_suffix(1);
        }
        if (row.empty() || row.starts_with('#')) {
            continue;
        }
        const auto colon = row.find(':');
        if (colon == std::string_view::npos || !isTeacherName(row.substr(0, colon))) {
            error = "line " + std::to_string(line) + " is not NAME:HASH";
            return std::nullopt;
        }
        // The hash is taken as it stands; a malformed one shows up later as a password that does
        // not match.
        teachers[std::string(row.substr(0, colon))] = row.substr(colon + 1);
    }
    return teachers;
}

// Lines come out in the map's order by name. Comments and empty lines skipped by parseTeachers are
// not written back.
std::string teachersText(const TeacherHashes& teachers) {
    std::string text;
    for (const auto& [name, hash] : teachers) {
        text += name + ":" + hash + "\n";
    }
    return text;
}

} // namespace zarnix::server
