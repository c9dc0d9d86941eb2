#pragma once
// Frame times grouped by level and phase, printed as the frame-budget table: frames, median, 99th
// percentile (nearest rank) and slowest frame of each row against its targets: the row's own for
// the 99th percentile (and the median, where the phase sets one), kFrameCeilingMs for every single
// frame of a headless run; the process's CPU time over the same frames (software GL rasterises on
// threads of its own); and the most rigid bodies the physics world held in the row's frames.
//
//   FrameTable table;
//   table.Add("slot 0 StandardStage", phase, wallMs, cpuMs, bodies);
//   table.Print(stdout);
//   bool ok = table.AllWithinTarget();

#include <cstdio>
#include <string>
#include <vector>

#include "bench/budget/FramePhase.h"

namespace hs::bench {

class FrameTable {
 public:
  // `bodies`: the rigid bodies in the physics world after the frame.
  void Add(const std::string& level, const FramePhase& phase, double ms, double cpuMs, int bodies);
  void Print(std::FILE* out) const;
  // Every row's 99th percentile (and median, where the phase sets one) is at most its target, and
  // no frame is over its ceiling.
  bool AllWithinTarget() const;

  struct Row {
    std::string level;
    FramePhase phase;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    int mostBodies = 0;
    double Median() const { return Percentile(ms, 0.5); }
    double P99() const { return Percentile(ms, 0.99); }
    double Max() const;
    static double Percentile(const std::vector<double>& values, double fraction);
    bool WithinTarget() const {
      return P99() <= phase.targetMs && (phase.medianTargetMs <= 0.f || Median() <= phase.medianTargetMs) &&
             (phase.ceilingMs <= 0.f || Max() <= phase.ceilingMs);
    }
  };
  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<Row> rows_;  // in the order the rows were first met
};

}  // namespace hs::bench
