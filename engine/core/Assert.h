#pragma once
// Programmer errors: a broken invariant stops the program with a message. Game logic that meets
// bad data logs and returns instead; loading content and opening files return a Result.

#include <cstdio>
#include <cstdlib>

#define HS_ASSERT(condition, message)                                                                      \
  do {                                                                                                     \
    if (!(condition)) {                                                                                    \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, message, #condition); \
      std::abort();                                                                                        \
    }                                                                                                      \
  } while (false)

// Checks that cost something on a hot path (every reference dereference): on in debug builds only.
#ifdef NDEBUG
#define HS_DEBUG_ASSERT(condition, message) ((void)0)
#else
#define HS_DEBUG_ASSERT(condition, message) HS_ASSERT(condition, message)
#endif
