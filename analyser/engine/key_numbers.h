#pragma once
// A number for every word hash met, 0, 1, 2 … in order of first request: an open-addressing
// table, since the walk asks for one key per permutation product.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analyser/engine/word_hash.h"

namespace korvel {

class KeyNumbers {
 public:
  // The number of this hash; the next unused one if it is new.
  int NumberOf(const WordHash& hash) {
    if (static_cast<std::size_t>(count + 1) * 2 > cells.size()) Grow();
    std::size_t at = Home(hash);
    while (cells[at].number >= 0) {
      if (cells[at].hash == hash) return cells[at].number;
      at = (at + 1) & (cells.size() - 1);
    }
    cells[at] = {hash, count};
    return count++;
  }

  int Count() const { return count; }

 private:
  struct Cell {
    WordHash hash;
    int number = -1;  // -1: empty
  };

  std::size_t Home(const WordHash& hash) const {
    return static_cast<std::size_t>(hash.first ^ (hash.second >> 7)) & (cells.size() - 1);
  }

  void Grow() {
    std::vector<Cell> old = std::move(cells);
    cells.assign(old.empty() ? 16 : old.size() * 2, Cell{});
    for (const Cell& cell : old) {
      if (cell.number < 0) continue;
      std::size_t at = Home(cell.hash);
      while (cells[at].number >= 0) at = (at + 1) & (cells.size() - 1);
      cells[at] = cell;
    }
  }

  std::vector<Cell> cells;
  int count = 0;
};

}  // namespace korvel
