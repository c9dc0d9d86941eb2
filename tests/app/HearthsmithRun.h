#pragma once
// Runs the hearthsmith binary as a user does, from a shell, and collects what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace hs::testing {

struct CommandRun {
  int exitCode;
  std::string output;  // stdout and stderr
};

// `args` go through the shell as they stand.
inline CommandRun Hearthsmith(const std::string& args) {
  const std::string command = std::string(HEARTHSMITH_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace hs::testing
