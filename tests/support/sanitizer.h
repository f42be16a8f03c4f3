// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the test runs under AddressSanitizer, which takes over malloc:
// glibc's heap figures (mallinfo2) then read 0.
#if defined(__SANITIZE_ADDRESS__)
#define ZARNIX_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARNIX_UNDER_ASAN 1
#endif
#endif

namespace zarnix::testing {
#ifdef ZARNIX_UNDER_ASAN
inline constexpr bool underAddressSanitizer = true;
#else
inline constexpr bool underAddressSanitizer = false;
#endif
} // namespace zarnix::testing
