// SPDX-License-Identifier: GPL-3.0-or-later
// Rewriting a file in place, whole or not at all, for folders that forbid
// replacing it (a sticky folder holding another user's file, a read-only
// folder) while the file itself may be written.
//
// The new image and a trailer naming its length go first after the end of
// the old image and reach the disk before a byte of the old one is touched;
// then the new image is written over the old one and the file is cut to
// its length. A save stopped half-way leaves a file that ends in a complete
// new image with its trailer: `pendingRewrite` finds it and
// `finishRewrite` completes the save.
#pragma once

#include "platform/files.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zarnix {

// Writes `bytes` over the open, locked file `fd` (read and write). False,
// errno set, when it fails; the old image is then whole or the file ends
// in the new one.
bool rewriteInPlace(int fd, std::span<const std::uint8_t> bytes, DiskSpace& disk);

// The new image of a rewrite that was stopped before it finished, when the
// file open as `fd` ends in one.
std::optional<std::vector<std::uint8_t>> pendingRewrite(int fd);

// Completes a stopped rewrite: `image` over the file's start, then the file
// cut to its length.
bool finishRewrite(int fd, std::span<const std::uint8_t> image, DiskSpace& disk);

// Writes all of `bytes` to `fd` from where it stands, going on after short
// writes, so that a full disk ends with its own error (ENOSPC).
bool writeAll(int fd, std::span<const std::uint8_t> bytes, DiskSpace& disk);

} // namespace zarnix
