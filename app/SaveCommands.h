#pragma once
// The save store at start-up, and the support commands that act on it in --data-dir:
//   save show                                   every key, its type and value
//   save set KEY VALUE --type int|float|string  one value, committed at once
//   save reset                                  every key removed
//   dev coins N                                 coins = N
//   dev own-all true|false                      every catalogue item owned or not
// They print to stdout and return the process exit code: 0 done, 1 the store or a write failed,
// 2 bad usage.

#include "app/Options.h"

namespace hs {

// Opens the save store in options.dataDir for the game or the command; prints why and returns false
// when it cannot be opened (a file proven not to be a store is moved aside and replaced, which is
// not a failure; a locked, read-only or newer store is left as it is and is one).
bool OpenSaveStore(const Options& options);

int RunSaveCommand(const Options& options);
int RunDevCommand(const Options& options);

}  // namespace hs
