#pragma once
// Whether this build runs under AddressSanitizer or ThreadSanitizer. Their shadow memory
// takes terabytes of address space, so a test that bounds a program's address space cannot
// run under them and says so. Header-only.

namespace umbrane::testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define UMBRANE_TESTING_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define UMBRANE_TESTING_SANITIZED 1
#endif
#endif
#ifdef UMBRANE_TESTING_SANITIZED
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

inline constexpr char kAddressSpaceNeedsNoSanitizer[] =
    "a sanitizer's shadow memory leaves no room for a bounded address space";

}  // namespace umbrane::testing
