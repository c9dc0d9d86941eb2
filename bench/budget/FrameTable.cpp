/*
 * Collects frame samples into one row per pair of level and phase name, then prints or judges the
 * rows. Adding only stores samples; percentiles and maxima are worked out afresh from them at each
 * print or check.
 */
#include "bench/budget/FrameTable.h"

#include <algorithm>
#include <cmath>

namespace hs::bench {

// Sorts a copy, so samples keep their frame order. With 150 values, 0.99 gives rank ceil(148.5) =
// 149, index 148; the median of four values is the second, not an average.
double FrameTable::Row::Percentile(const std::vector<double>& values, double fraction) {
  if (values.empty()) return 0.0;
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  // The lower bound stops rank 0 from wrapping below index 0.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameTable::Row::Max() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }

void FrameTable::Add(const std::string& level, const FramePhase& phase, double ms, double cpuMs, int bodies) {
  // Targets are not compared: a row keeps those of its first frame.
  auto row = std::find_if(rows_.begin(), rows_.end(),
                          [&](const Row& r) { return r.level == level && r.phase.name == phase.name; });
  // Insertion may reallocate, so the returned iterator replaces the old one.
  if (row == rows_.end()) row = rows_.insert(rows_.end(), Row{level, phase, {}, {}});
  row->ms.push_back(ms);
  row->cpuMs.push_back(cpuMs);
  row->mostBodies = std::max(row->mostBodies, bodies);
}

void FrameTable::Print(std::FILE* out) const {
  std::fprintf(out, "%-34s %-24s %7s %10s %8s %8s %10s %11s %8s %7s  %s\n", "level", "phase", "frames",
               "median ms", "p99 ms", "max ms", "target ms", "cpu med ms", "cpu p99", "bodies", "");
  std::string lastLevel;
  for (const Row& row : rows_) {
    if (row.level != lastLevel && !lastLevel.empty()) std::fprintf(out, "\n");
    lastLevel = row.level;
    std::fprintf(out, "%-34s %-24s %7zu %10.3f %8.3f %8.3f %10.2f %11.3f %8.3f %7d  %s\n", row.level.c_str(),
                 row.phase.name.c_str(), row.ms.size(), row.Median(), row.P99(), row.Max(),
                 static_cast<double>(row.phase.targetMs), Row::Percentile(row.cpuMs, 0.5),
                 Row::Percentile(row.cpuMs, 0.99), row.mostBodies, row.WithinTarget() ? "ok" : "OVER");
  }
}

bool FrameTable::AllWithinTarget() const {
  // An empty table passes.
  return std::all_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.WithinTarget(); });
}

}  // namespace hs::bench
