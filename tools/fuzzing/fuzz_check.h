// The one way a fuzz target reports a broken invariant: print what broke and abort, so
// libFuzzer keeps the input that broke it. Used by every fuzz target of the tree.
#pragma once

#include <cstdio>
#include <cstdlib>

#define UMBRANE_FUZZ_CHECK(condition)                                                  \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)
