#include "analyser/engine/node_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

std::vector<int> ExpansionOrder(const SymbolicMatrix& matrix) {
  std::vector<int> numbering(matrix.size);
  std::iota(numbering.begin(), numbering.end(), 1);
  if (matrix.size < 3) return numbering;
  const std::vector<int> banded = ReverseCuthillMcKee(NeighboursOf(matrix));
  return OpenColumnsCost(matrix, banded) < OpenColumnsCost(matrix, numbering) ? banded
                                                                               : numbering;
}

}  // namespace korvel
