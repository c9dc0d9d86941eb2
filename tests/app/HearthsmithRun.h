#pragma once
// Running the hearthsmith binary as a user would, with a data folder of its own per test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace hs::testing {

struct CommandRun {
  int exitCode;
  std::string output;  // stdout and stderr
};

inline std::string CommandLine(const std::string& args) {
  return std::string(HEARTHSMITH_BINARY) + " " + args + " 2>&1";
}

inline CommandRun Finish(FILE* pipe) {
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Starts every command before waiting for any, so that they run at the same time.
inline std::vector<CommandRun> HearthsmithAtOnce(const std::vector<std::string>& argsList) {
  std::vector<FILE*> pipes;
  for (const std::string& args : argsList) pipes.push_back(popen(CommandLine(args).c_str(), "r"));
  std::vector<CommandRun> runs;
  for (FILE* pipe : pipes) runs.push_back(Finish(pipe));
  return runs;
}

inline CommandRun Hearthsmith(const std::string& args) { return HearthsmithAtOnce({args}).front(); }

// For a run that draws with software GL: Mesa keeps a little memory of its first draws to a
// single-sampled screen past a sanitizer build's leak check. The game's own memory is checked by
// the headless runs.
inline constexpr const char* kDriverLeaksIgnored = "LSAN_OPTIONS=detect_leaks=0 ";

inline CommandRun HearthsmithDrawing(const std::string& args) {
  return Finish(popen((kDriverLeaksIgnored + CommandLine(args)).c_str(), "r"));
}

// As user "nobody" when the tests run as root, for whom a 0444 file really is read-only.
inline CommandRun HearthsmithUnprivileged(const std::string& args) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, "pipe failed"};
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
    const std::string command = CommandLine(args);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A folder of this test process's own: test runs of several checkouts may share the machine.
inline std::filesystem::path ProcessTempDir(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/', which would leave its first part behind as a folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dataDir = ProcessTempDir("hearthsmith-cli-" + name);
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }
  std::string WithDataDir(const std::string& args) const { return args + " --data-dir " + dataDir.string(); }
  CommandRun WithData(const std::string& args) const { return Hearthsmith(WithDataDir(args)); }
  std::filesystem::path SaveFile() const { return dataDir / "save.sqlite3"; }

  std::filesystem::path dataDir;
};

}  // namespace hs::testing
