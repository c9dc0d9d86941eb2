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
