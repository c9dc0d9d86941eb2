// Start-up to the first headless frame against a bare launch of the same binary, in separate
// processes, alternating: (--help, --headless --frames 1) pairs. Prints each pair's ratio of wall
// and of CPU time (user + system, all threads), then their medians and ranges.
//
//   bench_startup [PAIRS] [GAME]      defaults: 9 pairs, the hearthsmith built beside it
//   bench_startup 9 old/hearthsmith   the same for another build, to compare side by side

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Cost {
  double wallMs = 0, cpuMs = 0;
};

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Runs the command with its output discarded; exits on a failed launch or a non-zero exit.
Cost Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "bench_startup: cannot run %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_startup: %s", argv[0]);
    for (size_t i = 1; i + 1 < argv.size(); ++i) std::fprintf(stderr, " %s", argv[i]);
    std::fprintf(stderr, " failed\n");
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

void Summary(const char* what, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  std::printf("%-28s median %7.2f  range [%.2f, %.2f]\n", what, median, values.front(), values.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 9;
  const std::string game = argc > 2 ? argv[2] : HS_BENCH_GAME;
  if (pairs < 1) {
    std::fprintf(stderr, "usage: bench_startup [PAIRS] [GAME]\n");
    return 2;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "hs-bench-startup";
  std::filesystem::remove_all(data);
  // One run first, so that both sides start with the save file made and the binary in the cache.
  Run({game, "--headless", "--frames", "1", "--data-dir", data.string()});
  std::vector<double> helpWall, helpCpu, frameWall, frameCpu, wallRatio, cpuRatio;
  for (int i = 0; i < pairs; ++i) {
    const Cost help = Run({game, "--help"});
    const Cost frame = Run({game, "--headless", "--frames", "1", "--data-dir", data.string()});
    helpWall.push_back(help.wallMs);
    helpCpu.push_back(help.cpuMs);
    frameWall.push_back(frame.wallMs);
    frameCpu.push_back(frame.cpuMs);
    wallRatio.push_back(frame.wallMs / help.wallMs);
    cpuRatio.push_back(frame.cpuMs / help.cpuMs);
    std::printf(
        "pair %2d: --help %6.2f ms (cpu %6.2f), --frames 1 %7.2f ms (cpu %7.2f), ratio %.2f (cpu %.2f)\n",
        i + 1, help.wallMs, help.cpuMs, frame.wallMs, frame.cpuMs, wallRatio.back(), cpuRatio.back());
  }
  std::printf("%s, %d pairs\n", game.c_str(), pairs);
  Summary("--help wall ms", helpWall);
  Summary("--help cpu ms", helpCpu);
  Summary("--frames 1 wall ms", frameWall);
  Summary("--frames 1 cpu ms", frameCpu);
  Summary("ratio, wall", wallRatio);
  Summary("ratio, cpu", cpuRatio);
  std::filesystem::remove_all(data);
  return 0;
}
