#include "analyser/engine/node_order.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <queue>

#include "analyser/engine/reference_walk.h"

namespace korvel {
namespace {

using Neighbours = std::vector<std::vector<int>>;

Neighbours NeighboursOf(const SymbolicMatrix& matrix) {
  const int n = matrix.size;
  Neighbours neighbours(n + 1);
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      if (r != c && (matrix.At(r, c).nonZero || matrix.At(c, r).nonZero)) {
        neighbours[r].push_back(c);
      }
    }
  }
  // The fewest neighbours first, ties by number: Cuthill-McKee's rule, and a fixed order.
  for (std::vector<int>& list : neighbours) {
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
      return neighbours[a].size() < neighbours[b].size();
    });
  }
  return neighbours;
}

// Breadth first from start over the nodes not yet placed; appends them to order and returns
// the first node of the last level found.
int VisitFrom(const Neighbours& neighbours, int start, std::vector<char>& placed,
              std::vector<int>& order) {
  std::size_t levelStart = order.size();
  order.push_back(start);
  placed[start] = 1;
  for (std::size_t next = levelStart; next < order.size();) {
    const std::size_t levelEnd = order.size();
    levelStart = next;
    for (; next < levelEnd; ++next) {
      for (const int neighbour : neighbours[order[next]]) {
        if (!placed[neighbour]) {
          placed[neighbour] = 1;
          order.push_back(neighbour);
        }
      }
    }
  }
  return order[levelStart];
}

// A node at one end of its part of the graph: breadth first from the node with the fewest
// neighbours, then from the last node reached, a few times.
int PeripheralNode(const Neighbours& neighbours, int first, const std::vector<char>& placed) {
  int start = first;
  for (int round = 0; round < 4; ++round) {
    std::vector<char> seen = placed;
    std::vector<int> visited;
    const int last = VisitFrom(neighbours, start, seen, visited);
    if (last == start) break;
    start = last;
  }
  return start;
}

std::vector<int> ReverseCuthillMcKee(const Neighbours& neighbours) {
  const int n = static_cast<int>(neighbours.size()) - 1;
  std::vector<char> placed(n + 1, 0);
  std::vector<int> order;
  order.reserve(n);
  while (static_cast<int>(order.size()) < n) {
    int first = 0;
    for (int node = 1; node <= n; ++node) {
      if (!placed[node] && (first == 0 || neighbours[node].size() < neighbours[first].size())) {
        first = node;
      }
    }
    VisitFrom(neighbours, PeripheralNode(neighbours, first, placed), placed, order);
  }
  std::reverse(order.begin(), order.end());
  return order;
}

// The nodes from the input towards the output: each after every node that reaches it through
// a branch without a delay (the lowest number first where several may come next). The matrix
// holds a branch from node c to node r in row r, column c.
std::vector<int> DelayFreeOrder(const SymbolicMatrix& matrix, const TermBuilder& builder) {
  const int n = matrix.size;
  const auto isDelay = [&](int branch) {
    const std::vector<int>& words = builder.WordsOf(branch);
    return std::any_of(words.begin(), words.end(),
                       [&](int rank) { return builder.Word(rank) == "D "; });
  };
  std::vector<std::vector<int>> successors(n + 1);
  std::vector<int> predecessors(n + 1, 0);
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      if (r == c || !matrix.At(r, c).nonZero) continue;
      const std::vector<Reference> references = ParseEntry(matrix.At(r, c).text);
      if (std::any_of(references.begin(), references.end(),
                      [&](const Reference& reference) { return !isDelay(reference.branch); })) {
        successors[c].push_back(r);
        ++predecessors[r];
      }
    }
  }
  std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
  for (int node = 1; node <= n; ++node) {
    if (predecessors[node] == 0) ready.push(node);
  }
  std::vector<char> placed(n + 1, 0);
  std::vector<int> order;
  while (static_cast<int>(order.size()) < n) {
    int node = 0;
    if (!ready.empty()) {
      node = ready.top();
      ready.pop();
    } else {
      // A loop without a delay has no first node; the analysis refuses such a graph before.
      node = static_cast<int>(std::find(placed.begin() + 1, placed.end(), 0) - placed.begin());
    }
    if (placed[node]) continue;
    placed[node] = 1;
    order.push_back(node);
    for (const int next : successors[node]) {
      if (--predecessors[next] == 0 && !placed[next]) ready.push(next);
    }
  }
  return order;
}

}  // namespace

double OpenColumnsCost(const SymbolicMatrix& matrix, const std::vector<int>& order) {
  const int n = matrix.size;
  // For each column (by place): the first and last place of a row that reaches it.
  std::vector<int> firstRow(n, n);
  std::vector<int> lastRow(n, -1);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      if (!matrix.At(order[r], order[c]).nonZero) continue;
      firstRow[c] = std::min(firstRow[c], r);
      lastRow[c] = std::max(lastRow[c], r);
    }
  }
  std::vector<int> openings(n + 1, 0);
  for (int c = 0; c < n; ++c) {
    if (firstRow[c] < lastRow[c]) {
      ++openings[firstRow[c]];
      --openings[lastRow[c]];
    }
  }
  double cost = 0.0;
  int open = 0;
  for (int r = 0; r < n; ++r) {
    open += openings[r];
    cost += std::ldexp(1.0, std::min(open, 1000));
  }
  return cost;
}

std::vector<int> AlongTheNumbering(std::vector<int> order) {
  long ahead = 0;
  long behind = 0;
  const int n = static_cast<int>(order.size());
  for (int k = 0; k < n; ++k) {
    ahead += std::abs(order[k] - (k + 1));
    behind += std::abs(order[n - 1 - k] - (k + 1));
  }
  if (behind < ahead) std::reverse(order.begin(), order.end());
  return order;
}

std::vector<int> ExpansionOrder(const SymbolicMatrix& matrix, const TermBuilder& builder) {
  std::vector<int> numbering(matrix.size);
  std::iota(numbering.begin(), numbering.end(), 1);
  if (matrix.size < 3) return numbering;
  // The first of the fewest open columns. Where the columns leave the choice open (a dense
  // graph), the order from the output back to the input gave the minors the fewest terms of
  // the orders tried (dense graph of 10 nodes: 0.6 s against 0.8 s in order and 1.7 s from
  // the input on).
  std::vector<int> best = DelayFreeOrder(matrix, builder);
  std::reverse(best.begin(), best.end());
  double bestCost = OpenColumnsCost(matrix, best);
  for (const std::vector<int>& order : {numbering, ReverseCuthillMcKee(NeighboursOf(matrix))}) {
    const double cost = OpenColumnsCost(matrix, order);
    if (cost < bestCost) {
      best = order;
      bestCost = cost;
    }
  }
  return best;
}

}  // namespace korvel
