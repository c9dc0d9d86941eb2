#pragma once
// Frame times grouped by level and phase, printed as the frame-budget table: frames, median and
// 99th percentile (nearest rank) of each row's wall time against its target, and the process's
// CPU time over the same frames (software GL rasterises on threads of its own).
//
//   FrameTable table;
//   table.Add("slot 0 StandardStage", phase, wallMs, cpuMs);
//   table.Print(stdout);
//   bool ok = table.AllWithinTarget();

#include <cstdio>
#include <string>
#include <vector>

#include "bench/budget/FramePhase.h"

namespace hs::bench {

class FrameTable {
 public:
  void Add(const std::string& level, const FramePhase& phase, double ms, double cpuMs);
  void Print(std::FILE* out) const;
  // Every row's 99th percentile (and median, where the phase sets one) is at most its target.
  bool AllWithinTarget() const;

  struct Row {
    std::string level;
    FramePhase phase;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    double Median() const { return Percentile(ms, 0.5); }
    double P99() const { return Percentile(ms, 0.99); }
    static double Percentile(const std::vector<double>& values, double fraction);
    bool WithinTarget() const {
      return P99() <= phase.targetMs && (phase.medianTargetMs <= 0.f || Median() <= phase.medianTargetMs);
    }
  };
  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<Row> rows_;  // in the order the rows were first met
};

}  // namespace hs::bench
