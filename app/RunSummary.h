#pragma once
// The line a game run ends with: where the scene cycle stands and a digest of the save store, so
// two runs (a play and its replay) can be seen to end in the same state.

#include <string>

namespace hs {

// "scene InGame, store fnv1a64:<16 hex digits>" (the digest over every key, type and value).
std::string RunEndState();

}  // namespace hs
