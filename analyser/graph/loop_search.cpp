/*
 * Searches depth first for closed paths made of transmittance branches alone and writes a line for
 * each, up to a limit. Run takes each eligible branch in turn as the start, and SearchFrom extends
 * the path; the available flags keep a branch from being used twice in one path, though a node may
 * be passed again. Once a bound is hit, Stopped makes all levels unwind. Starting branches end up
 * unavailable, so another search on the same table needs the flags set again.
 */
#include "analyser/graph/loop_search.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace korvel {
namespace {

class LoopSearch {
 public:
  LoopSearch(BranchTable& table, TextSink& sink, long maxSteps, int maxPathLength)
      : table(table), sink(sink), maxSteps(maxSteps), path(maxPathLength) {
    // The branches leaving each node in record order, so that a step looks only at those.
    for (int j = 1; j <= table.count; ++j) {
      if (IsEligible(table.entries[j])) leaving[table.entries[j].fromNode].push_back(j);
    }
  }

  LoopSearchResult Run() {
    for (int i = 1; i <= table.count && !Stopped(); ++i) {
      Branch& start = table.entries[i];
      if (!IsEligible(start) || !start.available) continue;
      // The starting branch stays unavailable: every loop through it has been reported.
      start.available = false;
      path[0] = i;
      depth = 1;
      SearchFrom(start.toNode);
    }
    if (result.loopsFound > kMaxReportedLoops) {
      sink.Write("Delay free loop report cut after " + std::to_string(kMaxReportedLoops) +
                 " loops; " + std::to_string(result.loopsFound - kMaxReportedLoops) +
                 " more were found");
      sink.EndLine();
    }
    if (result.cutShort) {
      sink.Write("Delay free loop search stopped after " + std::to_string(maxSteps) +
                 " steps; further loops may be unreported");
      sink.EndLine();
    }
    return result;
  }

 private:
  // Records with no from-node take no part in the graph, so they close no loop either.
  static bool IsEligible(const Branch& branch) {
    return branch.kind == BranchKind::kTransmittance && branch.fromNode != 0;
  }

  bool Stopped() const { return result.pathTooLong || result.cutShort; }

  void SearchFrom(int node) {
    const auto found = leaving.find(node);
    if (found == leaving.end()) return;
    for (const int j : found->second) {
      if (Stopped()) return;
      Branch& branch = table.entries[j];
      if (!branch.available) continue;
      // Tested only when a further branch is available, so a path that exactly fills the limit and
      // ends there is accepted.
      if (depth == static_cast<int>(path.size())) {
        result.pathTooLong = true;
        return;
      }
      // The starting branch is not counted; with maxSteps 100 the 101st extension ends the search.
      if (++steps > maxSteps) {
        result.cutShort = true;
        return;
      }
      branch.available = false;
      path[depth++] = j;
      // A path ends at its first return to the starting node, so two loops that meet only there
      // are not also reported as one.
      if (branch.toNode == table.entries[path[0]].fromNode) {
        ReportLoop();
      } else {
        SearchFrom(branch.toNode);
      }
      // This also runs while unwinding after a stop, so only starting branches keep a cleared
      // flag.
      --depth;
      branch.available = true;
    }
  }

  void ReportLoop() {
    // Loops past the limit are still counted, and Run writes their number.
    if (++result.loopsFound > kMaxReportedLoops) return;
    std::string line = "Delay free loop ->  ";
    for (int k = 0; k < depth; ++k) {
      const Branch& branch = table.entries[path[k]];
      line += std::to_string(branch.fromNode) + " " + std::to_string(branch.toNode) + "   ";
    }
    sink.Write(line);
    sink.EndLine();
  }

  BranchTable& table;
  TextSink& sink;
  long maxSteps;
  std::unordered_map<int, std::vector<int>> leaving;
  std::vector<int> path;  // as long as a path may grow
  int depth = 0;
  long steps = 0;
  LoopSearchResult result;
};

}  // namespace

LoopSearchResult CheckDelayFreeLoops(BranchTable& table, TextSink& sink, long maxSteps,
                                     int maxPathLength) {
  return LoopSearch(table, sink, maxSteps, maxPathLength).Run();
}

}  // namespace korvel
